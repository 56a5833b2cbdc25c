// The command line: a mistyped option changes nothing, no argument is the run.
#include <gtest/gtest.h>

#include "support/almanac_setup.h"
#include "support/harness.h"

namespace almanac::e2e {
namespace {

/// A dated run of 4 July 1994 that would delete the pages of 3 July.
void layOutBoardWithYesterdaysPages(const Scratch& scratch) {
  layOutDatedRun(scratch);
  for (const char* page : {"OUT/070394.CLR", "OUT/070394.ASC", "OUT/070394.TFX"}) scratch.write(page, "yesterday\r\n");
}

TEST(Options, AnythingNotUnderstoodExitsWithTwoAndChangesNothing) {
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"--chek"}, {"-x", "foo"}, {"-h"}, {"--check", "extra"}, {"--show", "07/04", "more"},
           {"--show", "7/4"}, {"--show", "02/30"}, {"--show", "1994-13-01"}, {""}}) {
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
  for (auto [option, begins] : {std::pair{"--help", "usage: almanac [--check | --show [DATE] | --help | --version]\n"},
                                std::pair{"--version", "almanac 1.02\n"}}) {
    Scratch scratch;
    layOutBoardWithYesterdaysPages(scratch);
    auto before = scratch.snapshot();
    Environment environment;
    environment.arguments = {option};
    Outcome outcome = scratch.run(builtProgram("almanac"), environment);
    EXPECT_EQ(outcome.status, 0) << option;
    EXPECT_EQ(outcome.output.substr(0, std::string(begins).size()), begins);
    EXPECT_EQ(scratch.snapshot(), before) << option;
  }
}

}  // namespace
}  // namespace almanac::e2e
