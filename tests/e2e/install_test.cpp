// An installed almanac: the programs in bin/, the manual pages, the example,
// the systemd units, and a dated run from a fresh directory with only that
// bin/ on PATH.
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
    Outcome outcome = scratch_.run(kTools.cmake, install);
    ASSERT_EQ(outcome.status, 0) << outcome.output;
  }

  Scratch scratch_;
};

TEST_F(Installed, PutsTheProgramsTheManualAndTheExampleInPlace) {
  for (const std::string program : {"almanac", "weekday", "fxcomp", "almanac-import"}) {
    EXPECT_EQ(access(scratch_.hostPath("prefix/bin/" + program).c_str(), X_OK), 0) << program;
    EXPECT_TRUE(scratch_.read("prefix/share/man/man1/" + program + ".1")) << program;
  }
  EXPECT_TRUE(scratch_.read("prefix/lib/systemd/system/almanac@.timer"));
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

TEST_F(Installed, ManualPagesRenderWithoutWarnings) {
  if (!kTools.groff) GTEST_SKIP() << "groff was not found when the build was configured";
  for (const char* program : {"almanac", "weekday", "fxcomp", "almanac-import"}) {
    SCOPED_TRACE(program);
    // groff warns on its standard error; the shell hands that to the captured output
    Environment lint;
    lint.arguments = {"-c", "exec \"$1\" -ww -z -man \"$2\" 2>&1", "sh", *kTools.groff,
                      scratch_.hostPath("prefix/share/man/man1/" + std::string(program) + ".1")};
    Outcome outcome = scratch_.run("/bin/sh", lint);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.output, "");
  }
}

TEST_F(Installed, SystemdAcceptsTheServiceAndTheTimer) {
  if (!kTools.systemdAnalyze) GTEST_SKIP() << "systemd-analyze was not found when the build was configured";
  if (!kTools.man) GTEST_SKIP() << "man was not found when the build was configured";
  // The service starts the installed almanac, and the manual page the units
  // name is the installed one: verify checks both. man fails under libfaketime.
  Environment verify;
  verify.variables = {"MANPATH=" + scratch_.hostPath("prefix/share/man")};
  verify.arguments = {"-c", "exec env -u LD_PRELOAD \"$1\" verify \"$2\" \"$3\" 2>&1", "sh", *kTools.systemdAnalyze,
                      scratch_.hostPath("prefix/lib/systemd/system/almanac@.service"),
                      scratch_.hostPath("prefix/lib/systemd/system/almanac@.timer")};
  Outcome outcome = scratch_.run("/bin/sh", verify);
  EXPECT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_EQ(outcome.output, "");
  std::optional<std::string> service = scratch_.read("prefix/lib/systemd/system/almanac@.service");
  ASSERT_TRUE(service);
  EXPECT_NE(service->find("\nExecStart=" + scratch_.hostPath("prefix/bin/almanac") + "\n"), std::string::npos);
}

}  // namespace
}  // namespace almanac::e2e
