#include "check/month_file_check.h"

#include <gtest/gtest.h>

namespace almanac {
namespace {

struct Case {
  const char* line;
  const char* fault;  // empty: the line can be chosen
};

class LineKeys : public ::testing::TestWithParam<Case> {};

TEST_P(LineKeys, AreJudgedInTheJulyFile) {
  std::vector<LineFinding> findings = checkMonthLines({GetParam().line}, 7);
  std::string fault = findings.empty() ? "" : findings[0].fault;
  EXPECT_EQ(fault, GetParam().fault) << GetParam().line;
}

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

TEST(MonthFileCheck, LeapDayAndMonthLengths) {
  EXPECT_TRUE(checkMonthLines({"B0229 leap"}, 2).empty());
  EXPECT_EQ(checkMonthLines({"B0230 no"}, 2).size(), 1u);
  EXPECT_EQ(checkMonthLines({"B0431 no"}, 4).size(), 1u);
  EXPECT_TRUE(checkMonthLines({"B1231 yes"}, 12).empty());
}

TEST(MonthFileCheck, NamesTheLinesBeyondTheSlotsOfTheirDay) {
  LineTable lines;
  for (int i = 0; i < 7; ++i) lines.push_back("B0704 person " + std::to_string(i));
  for (int i = 0; i < 7; ++i) lines.push_back("E0704 event " + std::to_string(i));
  lines.push_back("B0705 another day");
  std::vector<LineFinding> findings = checkMonthLines(lines, 7);
  ASSERT_EQ(findings.size(), 3u);
  EXPECT_EQ(findings[0].lineNumber, 6u);
  EXPECT_EQ(findings[1].lineNumber, 7u);
  EXPECT_EQ(findings[2].lineNumber, 14u);
  EXPECT_EQ(findings[2].fault, "event beyond the sixth of its day: never shown");
}

TEST(MonthFileCheck, ACelebrationIsHiddenOnlyWhenAnEarlierOneAlwaysWins) {
  LineTable lines{"C0704 1Mondays", "C0704 2Tuesdays", "C0704 1Mondays again", "C0704  Every year",
                  "C0704 3Wednesdays", "C0704  Every year again"};
  std::vector<LineFinding> findings = checkMonthLines(lines, 7);
  std::vector<std::size_t> hidden;
  for (const LineFinding& finding : findings) hidden.push_back(finding.lineNumber);
  EXPECT_EQ(hidden, (std::vector<std::size_t>{3, 5, 6}));
}

}  // namespace
}  // namespace almanac
