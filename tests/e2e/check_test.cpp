// almanac --check on a scratch directory: what it names, that it writes
// nothing, and its exit status.
#include <gtest/gtest.h>

#include "support/almanac_setup.h"
#include "support/harness.h"

namespace almanac::e2e {
namespace {

const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                               "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

/// A directory a run of 4 July 1994 finds complete: every month file, the
/// output directory, YESTER.DAT, and the helpers on PATH.
void layOutCleanDirectory(const Scratch& scratch) {
  layOutDatedRun(scratch);
  for (const char* month : kMonths)
    if (std::string(month) != "JUL") scratch.write(std::string(month) + ".DAT", "");
}

Environment checking() {
  Environment environment;
  environment.arguments = {"--check"};
  return environment;
}

TEST(Check, ACleanDirectoryGivesStatusZeroAndChangesNothing) {
  Scratch scratch;
  layOutCleanDirectory(scratch);
  auto before = scratch.snapshot();
  Outcome outcome = scratch.run(builtProgram("almanac"), checking());
  EXPECT_EQ(outcome.output, "");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(scratch.snapshot(), before);
}

TEST(Check, NamesFileLineAndFaultOfEveryLineThatCanNeverBeChosen) {
  Scratch scratch;
  layOutCleanDirectory(scratch);
  std::string july = "B0704 fine\r\nb0704 lower\r\nB0804 other month\r\nE0732 no such day\r\n"
                     "C0704 7bad weekday\r\nno key at all\r\n";
  for (int i = 1; i <= 6; ++i) july += "B0705 person " + std::to_string(i) + "\r\n";
  scratch.write("JUL.DAT", july);
  auto before = scratch.snapshot();
  Outcome outcome = scratch.run(builtProgram("almanac"), checking());
  EXPECT_EQ(outcome.output,
            "JUL.DAT:2: lower-case category letter 'b'\n"
            "JUL.DAT:3: key for month 08, not this file's month\n"
            "JUL.DAT:4: day 32 does not exist in this month\n"
            "JUL.DAT:5: celebration with '7' at character 7 (a blank, or a weekday digit 0 to 6)\n"
            "JUL.DAT:6: no entry key (B, E or C and MMDD)\n"
            "JUL.DAT:12: birthday beyond the fifth of its day: never shown\n");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(scratch.snapshot(), before);
}

TEST(Check, NamesWhatADatedRunNeedsByDosAndHostPath) {
  Scratch scratch;
  Settings settings;
  settings.outputDirectory = "PAGES\\";
  scratch.write("ALMANAC.CFG", configurationText(settings));
  for (const char* month : kMonths)
    if (std::string(month) != "JUL") scratch.write(std::string(month) + ".DAT", "");
  Environment environment = checking();
  environment.helpersOnPath = false;
  Outcome outcome = scratch.run(builtProgram("almanac"), environment);

  std::string dosHere = "C:\\TMP\\" + scratch.path().substr(5, 8) + "." + scratch.path().substr(13);
  for (char& c : dosHere) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::string& host = scratch.path();
  EXPECT_EQ(outcome.output,
            "JUL.DAT: missing; a run in its month stops with \"File not found\"\n"
            "a run needs the weekday program " + dosHere + "\\WEEKDAY.EXE (on this host " + host +
                "/WEEKDAY.EXE): no such program here or on PATH\n"
            "a run needs the month file of today " + dosHere + "\\JUL.DAT (on this host " + host +
                "/JUL.DAT): not found\n"
            "a run needs the name of the last dated run " + dosHere + "\\YESTER.DAT (on this host " + host +
                "/YESTER.DAT): not found\n"
            "a run needs the output directory " + dosHere + "\\PAGES\\ (on this host " + host +
                "/PAGES/): Path not found\n"
            "a run needs the page compiler " + dosHere + "\\FXCOMP (on this host " + host +
                "/FXCOMP): no such program here or on PATH\n");
  EXPECT_EQ(outcome.status, 1);
}

TEST(Check, ReportsAConfigurationThatStopsARun) {
  Scratch scratch;
  layOutCleanDirectory(scratch);
  scratch.write("ALMANAC.CFG", "\"a\"\r\n\"b\"\r\n1\r\n\"OUT\\\"\r\n");
  Outcome outcome = scratch.run(builtProgram("almanac"), checking());
  EXPECT_EQ(outcome.output.substr(0, outcome.output.find('\n')),
            "ALMANAC.CFG: a run stops reading it with \"Input past end of file\"");
  EXPECT_EQ(outcome.status, 1);
}

TEST(Check, SaysWhatADatedRunMakesOfTheNameInYesterDat) {
  struct Case {
    const char* yester;
    const char* report;
  };
  for (const Case& c : {
           Case{"070394\r\n", ""},
           Case{"x & touch PWNED\r\n",
                "YESTER.DAT holds \"x & touch PWNED\": a dated run stops with \"Bad file name\" on the previous "
                "day's files\n"},
           Case{"..\\..\\X\r\n", "YESTER.DAT holds \"..\\..\\X\": a dated run deletes none of the previous day's files\n"},
           Case{"\r\n", "YESTER.DAT holds \"\": a dated run deletes none of the previous day's files\n"},
           Case{"", "YESTER.DAT: a dated run stops reading it with \"Input past end of file\"\n"},
       }) {
    Scratch scratch;
    layOutCleanDirectory(scratch);
    scratch.write("YESTER.DAT", c.yester);
    Outcome outcome = scratch.run(builtProgram("almanac"), checking());
    EXPECT_EQ(outcome.output, c.report) << c.yester;
    EXPECT_EQ(outcome.status, *c.report ? 1 : 0) << c.yester;
  }
}

}  // namespace
}  // namespace almanac::e2e
