// The weekday program: today's weekday number, 0 Sunday to 6 Saturday, in
// WEEKDAY.DAT of the current directory.
#include <gtest/gtest.h>

#include "support/harness.h"
#include "support/named_case.h"

namespace almanac::e2e {
namespace {

struct WeekdayCase : NamedCase {
  const char* date;
  const char* existing;  // the file already there, or nothing
  // The whole tree expected after the run, so a second file beside weekday.dat fails the case. The
  // first entry is the file read back, so the list must not be empty.
  std::vector<std::string> tree;
  const char* holds;
};

const WeekdayCase kWeekdayCases[] = {
    {{"Sunday"}, "1994-07-03", nullptr, {"WEEKDAY.DAT"}, "0\r\n"},
    {{"Monday"}, "1994-07-04", nullptr, {"WEEKDAY.DAT"}, "1\r\n"},
    {{"Saturday"}, "1994-07-09", nullptr, {"WEEKDAY.DAT"}, "6\r\n"},
    {{"NewYear2000IsSaturday"}, "2000-01-01", nullptr, {"WEEKDAY.DAT"}, "6\r\n"},
    {{"ReplacesLowerCaseFile"}, "1994-07-03", "weekday.dat", {"weekday.dat"}, "0\r\n"},
    {{"ReplacesLongerFile"}, "1994-07-09", "WEEKDAY.DAT", {"WEEKDAY.DAT"}, "6\r\n"},
};

class Weekday : public testing::TestWithParam<WeekdayCase> {};

TEST_P(Weekday, LeavesTodaysNumber) {
  Scratch scratch;
  // The old text begins with 5, which no case expects, and is longer than the new three bytes: a
  // run that wrote nothing, or put 6 over the 5 without cutting off the rest, would not match.
  if (GetParam().existing) scratch.write(GetParam().existing, "5\r\nan older and longer file\r\n");
  Environment environment;
  // Fixes today's date for the program, so the expected number holds whenever the test runs.
  environment.date = GetParam().date;
  Outcome outcome = scratch.run(builtProgram("weekday"), environment);

  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.output, "");
  EXPECT_EQ(scratch.tree(), GetParam().tree);
  EXPECT_EQ(scratch.read(GetParam().tree.front()), GetParam().holds);
}

INSTANTIATE_TEST_SUITE_P(E2e, Weekday, testing::ValuesIn(kWeekdayCases), caseName<WeekdayCase>);

}  // namespace
}  // namespace almanac::e2e
