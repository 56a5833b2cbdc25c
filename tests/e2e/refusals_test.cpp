// What each program writes to its standard error when it refuses its command
// line or cannot do its work: the whole text, and the status it ends with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "almanac-import/options.h"
#include "support/harness.h"
#include "support/named_case.h"

namespace almanac::e2e {
namespace {

const std::string kAlmanacUsage =
    "usage: almanac [--check | --show [DATE] | --html [DATE] [--output FILE] | --json [DATE] [--output FILE]\n"
    "               | --help | --version]\n";
const std::string kFxcompUsage = "usage: fxcomp PATH | --help | --version\n";
const std::string kImportUsage = importer::kUsage;
const std::string kWeekdayUsage = "usage: weekday [--help | --version]\n";

struct RefusalCase : NamedCase {
  const char* program;
  std::vector<std::string> arguments;
  const char* directory;  // made in the scratch directory first, or nothing
  int status;
  std::string error;
};

const RefusalCase kRefusalCases[] = {
    {{"AlmanacUnknownOption"}, "almanac", {"--chek"}, nullptr, 2,
     "almanac: unknown option '--chek'\n" + kAlmanacUsage},
    {{"AlmanacUnexpectedArgument"}, "almanac", {"--check", "extra"}, nullptr, 2,
     "almanac: unexpected argument 'extra'\n" + kAlmanacUsage},
    {{"AlmanacShowBadDate"}, "almanac", {"--show", "7-4"}, nullptr, 2,
     "almanac: --show takes a date as M/D, MM-DD-YYYY or YYYY-MM-DD, not '7-4'\n" + kAlmanacUsage},
    {{"AlmanacShowNoLeapDay"}, "almanac", {"--show", "02/29"}, nullptr, 2,
     "almanac: 1994 has no February 29; the next year that has one is 1996\n" + kAlmanacUsage},
    {{"AlmanacShowNoLeapDayOfAYear"}, "almanac", {"--show", "1900-02-29"}, nullptr, 2,
     "almanac: 1900 has no February 29; the next year that has one is 1904\n" + kAlmanacUsage},
    {{"AlmanacShowNoSuchDay"}, "almanac", {"--show", "4/31"}, nullptr, 2,
     "almanac: April has no day 31\n" + kAlmanacUsage},
    {{"AlmanacHtmlBadDate"}, "almanac", {"--html", "--output", "X.HTM", "7-4"}, nullptr, 2,
     "almanac: --html takes a date as M/D, MM-DD-YYYY or YYYY-MM-DD, not '7-4'\n" + kAlmanacUsage},
    {{"AlmanacHtmlNoSuchDay"}, "almanac", {"--html", "2/30"}, nullptr, 2,
     "almanac: February has no day 30\n" + kAlmanacUsage},
    {{"AlmanacHtmlTwoDates"}, "almanac", {"--html", "07/04", "07/05"}, nullptr, 2,
     "almanac: unexpected argument '07/05'\n" + kAlmanacUsage},
    {{"AlmanacHtmlNoFileName"}, "almanac", {"--html", "--output"}, nullptr, 2,
     "almanac: --output takes a file name\n" + kAlmanacUsage},
    {{"AlmanacHtmlEmptyFileName"}, "almanac", {"--html", "--output", ""}, nullptr, 2,
     "almanac: --output takes a file name\n" + kAlmanacUsage},
    {{"AlmanacJsonBadDate"}, "almanac", {"--json", "7-4"}, nullptr, 2,
     "almanac: --json takes a date as M/D, MM-DD-YYYY or YYYY-MM-DD, not '7-4'\n" + kAlmanacUsage},
    {{"AlmanacJsonTwoOutputs"}, "almanac", {"--json", "--output", "A.JSN", "--output", "B.JSN"}, nullptr, 2,
     "almanac: unexpected argument '--output'\n" + kAlmanacUsage},
    {{"FxcompNoPath"}, "fxcomp", {}, nullptr, 2, "fxcomp: no PATH given\n" + kFxcompUsage},
    {{"FxcompUnknownOption"}, "fxcomp", {"-h"}, nullptr, 2, "fxcomp: unknown option '-h'\n" + kFxcompUsage},
    {{"FxcompTwoPaths"}, "fxcomp", {"OUT\\A", "OUT\\B"}, nullptr, 2,
     "fxcomp: unexpected argument 'OUT\\B'\n" + kFxcompUsage},
    {{"ImportNoCalendarFile"}, "almanac-import", {}, nullptr, 2,
     "almanac-import: no calendar file given\n" + kImportUsage},
    {{"ImportValueMissing"}, "almanac-import", {"--events"}, nullptr, 2,
     "almanac-import: --events needs a value\n" + kImportUsage},
    {{"ImportUnknownOption"}, "almanac-import", {"-f", "--events", "a"}, nullptr, 2,
     "almanac-import: unknown option '-f'\n" + kImportUsage},
    {{"ImportUnexpectedArgument"}, "almanac-import", {"--events", "a", "b"}, nullptr, 2,
     "almanac-import: unexpected argument 'b'\n" + kImportUsage},
    {{"WeekdayUnknownOption"}, "weekday", {"-h"}, nullptr, 2, "weekday: unknown option '-h'\n" + kWeekdayUsage},
    {{"WeekdayUnexpectedArgument"}, "weekday", {"--version", "now"}, nullptr, 2,
     "weekday: unexpected argument 'now'\n" + kWeekdayUsage},
    {{"WeekdayCannotReplaceItsFile"}, "weekday", {}, "WEEKDAY.DAT", 1, "weekday: Path/File access error\n"},
};

class Refusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(Refusals, SayWhyOnTheStandardErrorAndEndWithTheirStatus) {
  Scratch scratch;
  if (GetParam().directory) scratch.makeDirectory(GetParam().directory);
  Environment environment;
  // Through a shell, which hands the program's standard error to the test
  // and throws its standard output away.
  environment.arguments = {"-c", "exec \"$0\" \"$@\" 2>&1 >/dev/null", builtProgram(GetParam().program)};
  environment.arguments.insert(environment.arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
  Outcome outcome = scratch.run("/bin/sh", environment);
  EXPECT_EQ(outcome.status, GetParam().status);
  EXPECT_EQ(outcome.output, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(E2e, Refusals, testing::ValuesIn(kRefusalCases), caseName<RefusalCase>);

TEST(ImportProgram, HelpIsItsUsageOnTheStandardOutput) {
  Scratch scratch;
  Environment environment;
  environment.arguments = {"--help"};
  Outcome outcome = scratch.run(builtProgram("almanac-import"), environment);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.output, kImportUsage);
  EXPECT_EQ(scratch.tree(), std::vector<std::string>{});
}

}  // namespace
}  // namespace almanac::e2e
