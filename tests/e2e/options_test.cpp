// The command line: a mistyped option changes nothing, no argument is the run.
#include <gtest/gtest.h>

#include "support/almanac_setup.h"
#include "support/harness.h"
#include "support/named_case.h"

namespace almanac::e2e {
namespace {

/// A dated run of 4 July 1994 that would delete the pages of 3 July.
void layOutBoardWithYesterdaysPages(const Scratch& scratch) {
  layOutDatedRun(scratch);
  // Gives a run something to delete, so that an unchanged snapshot also proves that no part of the
  // dated run took place.
  for (const char* page : {"OUT/070394.CLR", "OUT/070394.ASC", "OUT/070394.TFX"}) scratch.write(page, "yesterday\r\n");
}

TEST(Options, AnythingNotUnderstoodExitsWithTwoAndChangesNothing) {
  // The dates fail in different ways: "7-4" by its form, 02/29 because 1994 is no leap year, 02/30
  // and month 13 in any year. The last case names an existing page as its output, which must not
  // be emptied before the date is refused.
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"--chek"}, {"-x", "foo"}, {"-h"}, {"--check", "extra"}, {"--show", "07/04", "more"},
           {"--show", "7-4"}, {"--show", "02/29"}, {"--show", "02/30"}, {"--show", "1994-13-01"}, {""},
           {"--html", "--output", "OUT/TODAY.HTM", "--check"}, {"--html", "--output", "OUT/070394.CLR", "02/30"}}) {
    Scratch scratch;
    layOutBoardWithYesterdaysPages(scratch);
    auto before = scratch.snapshot();
    Environment environment;
    environment.arguments = arguments;
    Outcome outcome = scratch.run(builtProgram("almanac"), environment);
    EXPECT_EQ(outcome.status, 2) << arguments[0];
    EXPECT_EQ(outcome.output, "") << arguments[0];
    EXPECT_EQ(scratch.snapshot(), before) << arguments[0];
  }
}

// The counterpart of the refusals: on the same board the run does delete a page of 3 July and
// renew YESTER.DAT, so the unchanged snapshots elsewhere mean something.
TEST(Options, NoArgumentMakesTheDatedRun) {
  Scratch scratch;
  layOutBoardWithYesterdaysPages(scratch);
  Outcome outcome = scratch.run(builtProgram("almanac"));
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(scratch.read("YESTER.DAT"), "070494\r\n");
  EXPECT_FALSE(scratch.read("OUT/070394.CLR"));
  EXPECT_TRUE(scratch.read("OUT/070494.CLR"));
}

TEST(Options, HelpAndVersionPrintAndChangeNothing) {
  for (auto [option, begins] : {std::pair{"--help", "usage: almanac [--check | --show [DATE] | --html [DATE] "
                                                   "[--output FILE] | --json [DATE] [--output FILE]\n"},
                                std::pair{"--version", "almanac 1.02\n"}}) {
    Scratch scratch;
    layOutBoardWithYesterdaysPages(scratch);
    auto before = scratch.snapshot();
    Environment environment;
    environment.arguments = {option};
    Outcome outcome = scratch.run(builtProgram("almanac"), environment);
    EXPECT_EQ(outcome.status, 0) << option;
    // Compares only the beginning, so help may go on after its usage line. An output that is too
    // short gives a shorter string and fails the comparison.
    EXPECT_EQ(outcome.output.substr(0, std::string(begins).size()), begins);
    EXPECT_EQ(scratch.snapshot(), before) << option;
  }
}

struct AnswerCase : NamedCase {
  const char* program;
  std::vector<std::string> arguments;
  int status;
  std::string output;  // the whole standard output; for --help, its first line
};

// Extra words are not treated alike: weekday refuses --help with anything after it, while
// almanac-import answers --version even after an input option and its file.
const AnswerCase kAnswerCases[] = {
    {{"WeekdayHelp"}, "weekday", {"--help"}, 0, "usage: weekday [--help | --version]\n"},
    {{"WeekdayVersion"}, "weekday", {"--version"}, 0, "weekday 1.02\n"},
    {{"WeekdayUnknownOption"}, "weekday", {"--hepl"}, 2, ""},
    {{"WeekdayAnyArgument"}, "weekday", {"now"}, 2, ""},
    {{"WeekdayEmptyArgument"}, "weekday", {""}, 2, ""},
    {{"WeekdayHelpWithMore"}, "weekday", {"--help", "now"}, 2, ""},
    {{"FxcompHelp"}, "fxcomp", {"--help"}, 0, "usage: fxcomp PATH | --help | --version\n"},
    {{"FxcompVersion"}, "fxcomp", {"--version"}, 0, "fxcomp 1.02\n"},
    {{"ImportHelp"}, "almanac-import", {"--help"}, 0,
     "usage: almanac-import [--force] [--output DIR] [--width N] [--trim] [--verbose]\n"},
    {{"ImportVersion"}, "almanac-import", {"--version"}, 0, "almanac-import 1.02\n"},
    {{"ImportVersionBesideInputs"}, "almanac-import", {"--events", "JUL.DAT", "--version"}, 0,
     "almanac-import 1.02\n"},
    {{"ImportUnknownOption"}, "almanac-import", {"--verison"}, 2, ""},
};

class EveryProgram : public testing::TestWithParam<AnswerCase> {};

TEST_P(EveryProgram, AnswersHelpAndVersionAndRefusesTheRestChangingNothing) {
  const AnswerCase& c = GetParam();
  Scratch scratch;
  // The other programs get almanac's board too, so that a weekday which took "now" for a normal
  // run and wrote its WEEKDAY.DAT would change the snapshot.
  layOutBoardWithYesterdaysPages(scratch);
  auto before = scratch.snapshot();
  Environment environment;
  environment.arguments = c.arguments;
  Outcome outcome = scratch.run(builtProgram(c.program), environment);
  EXPECT_EQ(outcome.status, c.status);
  // Only an answered --help is cut to the length of the expected text. A refused one, such as
  // "--help now" with status 2, is compared whole and must print nothing. Each case needs at least
  // one argument, as the first is read here.
  bool help = c.status == 0 && c.arguments[0] == "--help";
  EXPECT_EQ(help ? outcome.output.substr(0, c.output.size()) : outcome.output, c.output);
  EXPECT_EQ(scratch.snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(E2e, EveryProgram, testing::ValuesIn(kAnswerCases), caseName<AnswerCase>);

}  // namespace
}  // namespace almanac::e2e
