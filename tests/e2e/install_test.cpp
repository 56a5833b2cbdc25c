// An installed almanac: the programs in bin/, the manual page, the example,
// and a dated run from a fresh directory with only that bin/ on PATH.
#include <gtest/gtest.h>

#include <unistd.h>

#include "support/almanac_setup.h"
#include "support/harness.h"

namespace almanac::e2e {
namespace {

class Installed : public ::testing::Test {
 protected:
  void SetUp() override {
    Environment install;
    install.arguments = {"--install", ALMANAC_BIN_DIR, "--prefix", scratch_.hostPath("prefix")};
    Outcome outcome = scratch_.run("/usr/bin/cmake", install);
    ASSERT_EQ(outcome.status, 0) << outcome.output;
  }

  Scratch scratch_;
};

TEST_F(Installed, PutsTheProgramsTheManualAndTheExampleInPlace) {
  for (const char* program : {"almanac", "weekday", "fxcomp", "almanac-import"})
    EXPECT_EQ(access(scratch_.hostPath(std::string("prefix/bin/") + program).c_str(), X_OK), 0) << program;
  EXPECT_TRUE(scratch_.read("prefix/share/man/man1/almanac.1"));
  EXPECT_TRUE(scratch_.read("prefix/share/doc/almanac/example/ALMANAC.CFG"));
  EXPECT_TRUE(scratch_.read("prefix/share/doc/almanac/example/JUL.DAT"));
}

TEST_F(Installed, MakesADatedRunWithItsHelperPrograms) {
  layOutDatedRun(scratch_, {}, "board");
  Environment environment;
  environment.helpersOnPath = false;
  environment.pathDirectories = {scratch_.hostPath("prefix/bin")};
  environment.directory = "board";
  Outcome outcome = scratch_.run(scratch_.hostPath("prefix/bin/almanac"), environment);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.output.find("Bad command or file name"), std::string::npos) << outcome.output;
  EXPECT_EQ(scratch_.read("board/WEEKDAY.DAT"), "1\r\n");
  EXPECT_EQ(scratch_.read("board/YESTER.DAT"), "070494\r\n");
  EXPECT_TRUE(scratch_.read("board/OUT/070494.TFX"));
  EXPECT_TRUE(scratch_.read("board/OUT/070494.SVG")) << "the page compiler made no picture";
}

TEST_F(Installed, ManualPageRendersWithoutWarnings) {
  if (access("/usr/bin/groff", X_OK) != 0) GTEST_SKIP() << "groff is not installed";
  // groff warns on its standard error; the shell hands that to the captured output
  Environment lint;
  lint.arguments = {"-c", "exec groff -ww -z -man \"$1\" 2>&1", "sh",
                    scratch_.hostPath("prefix/share/man/man1/almanac.1")};
  Outcome outcome = scratch_.run("/bin/sh", lint);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.output, "");
}

}  // namespace
}  // namespace almanac::e2e
