/*
 * Puts month files on a fake host, runs checkMonthFile over them and compares the findings. Most
 * tests go through findingsOf, which passes no configuration and keeps only where and what of a
 * finding. The sixth event's test calls the checker itself, because it varies the configuration
 * and also looks at the effect, the harm and the report's count.
 */
#include "check/month_file_check.h"

#include <gtest/gtest.h>

#include "support/board.h"
#include "support/fake_host.h"

namespace almanac {
namespace {

/// The findings of `file` as the month file of `month`, one "WHERE: WHAT"
/// a line, without what a run does.
std::vector<std::string> findingsOf(const std::string& file, int month = 7) {
  test::FakeHost host;
  // The month must be 1 to 12, as it indexes this list unchecked: 7 takes names[6], which makes
  // the file JUL.DAT.
  const char* const names[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  host.setFile(test::inWork(std::string(names[month - 1]) + ".DAT"), file);
  Findings findings;
  checkMonthFile(host, std::nullopt, month, findings);
  std::vector<std::string> lines;
  for (const Finding& finding : findings.all()) lines.push_back(finding.where + ": " + finding.what);
  return lines;
}

// A July file of one line, and its first finding without the "JUL.DAT:1: " that the test puts
// before it.
struct Case {
  const char* line;
  const char* fault;  // empty: the line can be chosen
};

class LineKeys : public ::testing::TestWithParam<Case> {};

TEST_P(LineKeys, AreJudgedInTheJulyFile) {
  // The line end is added here, so the case with an empty text is a file of one blank line, not an
  // empty file.
  std::vector<std::string> findings = findingsOf(std::string(GetParam().line) + "\r\n");
  // Only the first finding is compared; a second one for the same line would go unnoticed.
  std::string fault = findings.empty() ? "" : findings[0];
  EXPECT_EQ(fault, *GetParam().fault ? std::string("JUL.DAT:1: ") + GetParam().fault : "") << GetParam().line;
}

// A celebration is judged by character 7: "C0704x3On Wednesdays" passes because the 3 stands
// there, whatever character 6 is, while "C0704" ends before it. An event needs no text after its
// key, so "E0704" alone passes.
INSTANTIATE_TEST_SUITE_P(
    Faults, LineKeys,
    ::testing::Values(
        Case{"B0704 A birthday", ""}, Case{"E0704", ""}, Case{"C0704  Every year", ""},
        Case{"C0704x3On Wednesdays", ""}, Case{"", ""},
        Case{"b0704 lower", "lower-case category letter 'b'"},
        Case{"c0704  lower", "lower-case category letter 'c'"},
        Case{"Hello there", "no entry key (B, E or C and MMDD)"},
        Case{"B07x4 bad digits", "no entry key (B, E or C and MMDD)"},
        Case{"X0704 other letter", "no entry key (B, E or C and MMDD)"},
        Case{"B0804 August", "key for month 08, not this file's month"},
        Case{"E0700 day zero", "day 00 does not exist in this month"},
        Case{"E0732 day 32", "day 32 does not exist in this month"},
        Case{"C0704 7Sunday is 0", "celebration with '7' at character 7 (a blank, or a weekday digit 0 to 6)"},
        Case{"C0704", "celebration without character 7 (a blank, or a weekday digit 0 to 6)"}));

// February is taken to have 29 days without a year being asked for. The bad days are checked by
// the number of findings, not by their text.
TEST(MonthFileCheck, LeapDayAndMonthLengths) {
  EXPECT_TRUE(findingsOf("B0229 leap\r\n", 2).empty());
  EXPECT_EQ(findingsOf("B0230 no\r\n", 2).size(), 1u);
  EXPECT_EQ(findingsOf("B0431 no\r\n", 4).size(), 1u);
  EXPECT_TRUE(findingsOf("B1231 yes\r\n", 12).empty());
}

// Lines ended by LF alone, as echo >> JUL.DAT adds them: named at the first
// wherever it is, the last line of the file too.
TEST(MonthFileCheck, NamesTheFirstLineEndedByLfAlone) {
  struct Case {
    const char* file;
    const char* finding;  // the first; empty: none
  };
  for (const Case& c : {Case{"B0704 a\r\nB0704 b\r\n", ""}, Case{"B0704 a\r\nB0704 b", ""},
                        Case{"B0704 a\r\nB0704 b\n", "JUL.DAT:2: ends in LF alone, without CR"},
                        Case{"B0704 a\nB0704 b\r\nB0704 c\n",
                             "JUL.DAT:1: ends in LF alone, without CR, and 1 more line"},
                        Case{"B0704 a\r\nB0704 b\r\r\nB0704 c\n\n",
                             "JUL.DAT:3: ends in LF alone, without CR, and 1 more line"}}) {
    std::vector<std::string> findings = findingsOf(c.file);
    EXPECT_EQ(findings.empty() ? "" : findings[0], c.finding) << c.file;
  }
}

TEST(MonthFileCheck, NamesTheLinesBeyondTheSlotsOfTheirDay) {
  std::string july;
  for (int i = 0; i < 7; ++i) july += "B0704 person " + std::to_string(i) + "\r\n";
  for (int i = 0; i < 7; ++i) july += "E0704 event " + std::to_string(i) + "\r\n";
  july += "B0705 another day\r\n";
  const std::string taken = " of 07/04 after the slots of its day are taken by lines above it";
  EXPECT_EQ(findingsOf(july), (std::vector<std::string>{
                                  "JUL.DAT:6: birthday" + taken, "JUL.DAT:7: birthday" + taken,
                                  "JUL.DAT:13: event of 07/04 in the slot that has no screen row",
                                  "JUL.DAT:14: event" + taken}));
}

struct SixthEventCase {
  // Becomes part of the test's name, for which gtest takes only letters, digits and underscores.
  const char* configuration;
  std::optional<int> pageScriptSwitch;  // nothing: ALMANAC.CFG cannot be read
  bool harmful;
  const char* effect;
};

class SixthEvent : public ::testing::TestWithParam<SixthEventCase> {};

// The sixth event of a day goes to the page script alone: a note, unless the
// page script is known to be off.
TEST_P(SixthEvent, IsANoteUnlessThePageScriptIsOff) {
  test::FakeHost host;
  std::optional<Configuration> config;
  // The configuration handed to the checker and the file on the host carry the same switch;
  // without a switch there is neither.
  if (GetParam().pageScriptSwitch) {
    config = test::sampleConfiguration();
    config->pageScriptSwitch = static_cast<std::int16_t>(*GetParam().pageScriptSwitch);
    host.setFile(test::inWork("ALMANAC.CFG"), test::configurationFile(*config));
  }
  std::string july;
  for (int i = 0; i < 6; ++i) july += "E0704 event " + std::to_string(i) + "\r\n";
  host.setFile(test::inWork("JUL.DAT"), july);
  Findings findings;
  MonthFileReport report = checkMonthFile(host, config, 7, findings);
  // Must stop the test when it fails, since the next line takes the first finding.
  ASSERT_EQ(findings.all().size(), 1u);
  const Finding& sixth = findings.all()[0];
  EXPECT_EQ(sixth.where + ": " + sixth.what, "JUL.DAT:6: event of 07/04 in the slot that has no screen row");
  EXPECT_EQ(sixth.harmful, GetParam().harmful);
  EXPECT_EQ(sixth.effect, GetParam().effect);
  // Only with the page script off does the line appear nowhere, and only then is it counted.
  EXPECT_EQ(report.neverShown, GetParam().harmful ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Configurations, SixthEvent,
    ::testing::Values(
        SixthEventCase{"unreadable", std::nullopt, false,
                       "a run with the page script on (ALMANAC.CFG record 12) puts it there only"},
        SixthEventCase{"pageScriptOn", 1, false, "a run puts it in the page script only"},
        SixthEventCase{"pageScriptOff", 0, true, "a run never shows this line"}),
    [](const ::testing::TestParamInfo<SixthEventCase>& info) { return std::string(info.param.configuration); });

TEST(MonthFileCheck, ACelebrationIsHiddenOnlyWhenAnEarlierOneAlwaysWins) {
  std::vector<std::string> findings = findingsOf(
      "C0704 1Mondays\r\nC0704 2Tuesdays\r\nC0704 1Mondays again\r\nC0704  Every year\r\nC0704 3Wednesdays\r\n"
      "C0704  Every year again\r\n");
  std::vector<std::string> hidden;
  // The search starts at 8, just past "JUL.DAT:", so it finds the colon after the line number and
  // cuts the finding to file and line.
  for (const std::string& finding : findings) hidden.push_back(finding.substr(0, finding.find(':', 8)));
  EXPECT_EQ(hidden, (std::vector<std::string>{"JUL.DAT:3", "JUL.DAT:5", "JUL.DAT:6"}));
}

}  // namespace
}  // namespace almanac
