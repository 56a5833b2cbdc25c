// The importer as an operator runs it: the system's calendar files imported,
// then a run of 4 July showing them; a month file as full as the importer
// writes one; an include loop.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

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

/// The line of the celebration in `page`, a colour screen file.
std::string celebrationLine(const std::string& page) {
  std::size_t at = page.find("\x1b[19;1H");
  if (at == std::string::npos) return "";
  return page.substr(at, page.find("\r\n", at) + 2 - at);
}

struct BoardCase {
  std::vector<std::string> variables;
  std::vector<std::pair<const char*, const char*>> holidays;  // date, celebration shown
};

TEST(ImportThenRun, TheSystemCalendarsShowTheBoardsHolidaysOnABoardThatChecksClean) {
  for (const char* name : {"calendar.usholiday", "calendar.christian"})
    if (access((kCalendars + name).c_str(), R_OK) != 0) GTEST_SKIP() << "the calendar package is not installed";
  if (!haveCalendars()) GTEST_SKIP() << "the calendar package is not installed";
  const char* kingDay = "Martin Luther King Day (3rd Monday of January)";
  for (const BoardCase& board :
       {BoardCase{{},
                  {{"2026-01-19", kingDay},
                   {"2026-11-26", "Thanksgiving Day (4th Thursday in November)"},
                   {"2026-12-25", "Christmas"},
                   {"2026-01-01", "New Year's Day"},
                   {"2027-01-18", kingDay},
                   {"2027-01-19", "Confederate Heroes Day in Texas"}}},
        BoardCase{{"LANG=de_DE.UTF-8"}, {{"2026-10-03", "Tag der deutschen Einheit"}, {"2026-01-01", "Neujahr"}}}}) {
    Scratch scratch;
    Settings settings;
    settings.baseName = "PAGE";
    scratch.write("ALMANAC.CFG", configurationText(settings));
    scratch.makeDirectory("OUT");
    Environment import;
    import.variables = board.variables;
    import.arguments = {"--system-calendars"};
    Outcome imported = scratch.run(builtProgram("almanac-import"), import);
    ASSERT_EQ(imported.status, 0) << imported.output;
    EXPECT_NE(imported.output.find("left out, never shown: "), std::string::npos) << imported.output;
    Environment check;
    check.arguments = {"--check"};
    Outcome checked = scratch.run(builtProgram("almanac"), check);
    EXPECT_EQ(checked.status, 0) << checked.output;
    for (const auto& [date, celebration] : board.holidays) {
      Environment show;
      show.arguments = {"--show", date};
      EXPECT_EQ(celebrationLine(scratch.run(builtProgram("almanac"), show).output),
                "\x1b[19;1H\x1b[33;40;1m" + std::string(celebration) + "\r\n")
          << date;
    }
  }
}

/// Calendar files whose July fills the text store's room for a month to
/// the byte, with a celebration of `celebration` bytes besides: five
/// birthdays of 302-byte lines on each day, costing 304 bytes each.
void fullJuly(const Scratch& scratch, std::size_t celebration) {
  std::string birthdays;
  for (int day = 1; day <= 31; ++day)
    for (int i = 0; i < 5; ++i) birthdays += "07/" + std::to_string(day) + "\t" + std::string(296, 'b') + "\n";
  scratch.write("born.cal", birthdays);
  scratch.write("feast.cal", "07/04\t" + std::string(celebration, 'c') + "\n");
}

TEST(ImportThenRun, TheFullestMonthFileTheImporterWritesLoadsInARun) {
  Scratch scratch;
  fullJuly(scratch, 151);  // a 158-byte line that costs the 160 bytes left
  Environment import;
  import.arguments = {"--birthdays", scratch.hostPath("born.cal"), "--celebrations", scratch.hostPath("feast.cal")};
  ASSERT_EQ(scratch.run(builtProgram("almanac-import"), import).status, 0);
  Settings settings;
  settings.baseName = "PAGE";
  scratch.write("ALMANAC.CFG", configurationText(settings));
  scratch.makeDirectory("OUT");
  Outcome outcome = scratch.run(builtProgram("almanac"));
  EXPECT_EQ(outcome.status, 0) << outcome.output;

  fullJuly(scratch, 152);
  import.arguments.push_back("--force");
  std::string before = scratch.read("JUL.DAT").value_or("");
  EXPECT_EQ(scratch.run(builtProgram("almanac-import"), import).status, 1);
  EXPECT_EQ(scratch.read("JUL.DAT"), before);
}

// The README's set-up imports with --force over a board whose July file
// holds a birthday added by hand: the import keeps the file it replaces
// beside it and names that line; the copy is nothing to a dated run and its
// delete, nor to --check, on a board whose pages go into its own directory.
TEST(ImportThenRun, AReimportKeepsTheHandMadeLinesWhereARunAndCheckLeaveThem) {
  Scratch scratch;
  Settings settings;
  settings.outputDirectory = "";
  layOutDatedRun(scratch, settings);
  const std::string handMade = "B0704 Grandma Zo\x89, 1931\r\n";
  const std::string july = *scratch.read("JUL.DAT") + handMade;
  scratch.write("JUL.DAT", july);
  scratch.write("ours.cal", "07/04\tNathaniel Hawthorne, writer, 1804\n");
  Environment import;
  import.arguments = {"--birthdays", scratch.hostPath("ours.cal"), "--force"};
  Outcome imported = scratch.run(builtProgram("almanac-import"), import);
  ASSERT_EQ(imported.status, 0) << imported.output;
  const std::string kept = "./JUL.DAT.~1~";  // below the output directory as given, the current one
  EXPECT_NE(imported.output.find(kept + ":6: not written by this import: B0704 Grandma Zo\xC3\xAB, 1931\n"),
            std::string::npos)
      << imported.output;
  EXPECT_EQ(scratch.read("JUL.DAT.~1~"), july);

  Environment check;
  check.arguments = {"--check"};
  Outcome checked = scratch.run(builtProgram("almanac"), check);
  EXPECT_EQ(checked.status, 0) << checked.output;
  EXPECT_EQ(checked.output.find("~1~"), std::string::npos) << checked.output;
  scratch.write("070394.CLR", "yesterday's page\r\n");  // what the dated run's delete removes
  Outcome ran = scratch.run(builtProgram("almanac"));
  EXPECT_EQ(ran.status, 0) << ran.output;
  EXPECT_FALSE(scratch.read("070394.CLR"));
  EXPECT_EQ(scratch.read("JUL.DAT.~1~"), july);
}

TEST(ImportProgram, EndsAnIncludeLoopOfDirectoryLinksWithStatus1) {
  Scratch scratch;
  scratch.write("top", "01/01\ttop\n#include <a/top>\n#include <b/top>\n");
  ASSERT_EQ(symlink(".", scratch.hostPath("a").c_str()), 0);
  ASSERT_EQ(symlink(".", scratch.hostPath("b").c_str()), 0);
  Environment import;
  import.arguments = {"--celebrations", scratch.hostPath("top")};
  import.killAfter = std::chrono::seconds(1);  // an import that loops is killed, and fails here
  EXPECT_EQ(scratch.run(builtProgram("almanac-import"), import).status, 1);
  EXPECT_FALSE(scratch.read("JAN.DAT"));
}

TEST(ImportProgram, SaysWhyACalendarFileCannotBeOpened) {
  Scratch scratch;
  scratch.write("secret.cal", "07/04\tA secret\n");
  ASSERT_EQ(chmod(scratch.hostPath("secret.cal").c_str(), 0), 0);
  Environment import;
  import.fileModesBind = true;
  // Through a shell, for the program's error output.
  import.arguments = {"-c", "exec " + builtProgram("almanac-import") + " --celebrations " +
                                scratch.hostPath("secret.cal") + " 2>&1"};
  Outcome outcome = scratch.run("/bin/sh", import);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.output, "almanac-import: cannot open " + scratch.hostPath("secret.cal") + ": permission denied\n");
  EXPECT_FALSE(scratch.read("JUL.DAT"));
}

}  // namespace
}  // namespace almanac::e2e
