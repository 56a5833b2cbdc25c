// A run with the layer's own interpreter: a program it cannot find is
// reported and the run goes on; no command text reaches a shell.
#include <gtest/gtest.h>

#include "support/almanac_setup.h"
#include "support/harness.h"
#include "support/named_case.h"
#include "support/expected_panel.h"

namespace almanac::e2e {
namespace {

TEST(InterpreterRun, GoesOnWithoutTheHelperPrograms) {
  Scratch scratch;
  layOutDatedRun(scratch);
  scratch.write("WEEKDAY.DAT", "1\r\n");
  Environment environment;
  environment.helpersOnPath = false;
  Outcome outcome = scratch.run(builtProgram("almanac"), environment);

  EXPECT_EQ(outcome.output, kBadCommand + test::panelAsFileBytes() + kBadCommand);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(scratch.read("YESTER.DAT"), "070494\r\n");
  EXPECT_EQ(scratch.tree(),
            treeWithOutputs({"ALMANAC.CFG", "JUL.DAT", "OUT/", "WEEKDAY.DAT", "YESTER.DAT"}, "070494"));
}

struct ShellCase : NamedCase {
  const char* compilerDirectory;
};

const ShellCase kShellCases[] = {
    {{"Semicolons"}, "; touch PWNED; "},       {{"Ampersands"}, "x & touch PWNED & "},
    {{"Substitution"}, "$(touch PWNED)"},      {{"Backquotes"}, "`touch PWNED`"},
    {{"Pipes"}, "x|touch PWNED|"},             {{"Redirection"}, "x>PWNED "},
};

class ShellText : public testing::TestWithParam<ShellCase> {};

// The compile command starts with the compiler directory, so the text of
// the configuration decides its first word.
TEST_P(ShellText, InTheCompileCommandRunsNothing) {
  Scratch scratch;
  Settings settings;
  settings.compilerDirectory = GetParam().compilerDirectory;
  layOutDatedRun(scratch, settings);
  Outcome outcome = scratch.run(builtProgram("almanac"));

  EXPECT_EQ(outcome.output, test::panelAsFileBytes() + kBadCommand);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_FALSE(scratch.holdsName("PWNED"));
}

INSTANTIATE_TEST_SUITE_P(E2e, ShellText, testing::ValuesIn(kShellCases), caseName<ShellCase>);

}  // namespace
}  // namespace almanac::e2e
