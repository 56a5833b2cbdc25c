// The system's calendar files imported, then a run of 4 July showing them.
#include <gtest/gtest.h>

#include <unistd.h>

#include "support/almanac_setup.h"
#include "support/harness.h"

namespace almanac::e2e {
namespace {

const std::string kCalendars = "/usr/share/calendar/";

bool haveCalendars() {
  for (const char* name : {"calendar.birthday", "calendar.history", "calendar.holiday"})
    if (access((kCalendars + name).c_str(), R_OK) != 0) return false;
  return true;
}

TEST(ImportThenRun, TodaysImportedEntriesStandOnTheScreenFiles) {
  if (!haveCalendars()) GTEST_SKIP() << "the calendar package is not installed";
  Scratch scratch;
  scratch.write("ours.txt", "07/04\tJos\xc3\xa9 M\xc3\xbcller, an invented name\n");
  Environment import;
  import.arguments = {"--birthdays", scratch.hostPath("ours.txt"),
                      "--birthdays", kCalendars + "calendar.birthday",
                      "--events", kCalendars + "calendar.history",
                      "--celebrations", kCalendars + "calendar.holiday"};
  ASSERT_EQ(scratch.run(builtProgram("almanac-import"), import).status, 0);

  Settings settings;
  settings.baseName = "PAGE";
  settings.pageScriptSwitch = 0;
  scratch.write("ALMANAC.CFG", configurationText(settings));
  scratch.makeDirectory("OUT");
  Outcome outcome = scratch.run(builtProgram("almanac"));
  ASSERT_EQ(outcome.status, 0) << outcome.output;

  std::string plain = scratch.read("OUT/PAGE.ASC").value_or("");
  const std::string white = "\x1b[37;40;1m";
  for (const std::string& line :
       {"\x1b[3;1H" + white + " Jos\x82 M\x81ller, an invented name\r\n",
        "\x1b[4;1H" + white + " Nathaniel Hawthorne born in Salem, Massachusetts, 1804\r\n",
        "\x1b[11;1H" + white + " Battles of Vicksburg and Gettysburg won by Union forces, 1863\r\n",
        "\x1b[19;1H" + white + "Caribbean Day in Guyana\r\n"})
    EXPECT_NE(plain.find(line), std::string::npos) << line;
}

}  // namespace
}  // namespace almanac::e2e
