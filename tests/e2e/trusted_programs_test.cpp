// Root's run starts only programs that no other user could have put in its
// way: a helper, or the interpreter COMSPEC names, that a user other than
// its owner may write, that sits in a directory such a user may write, or
// that belongs to someone but the running user or root, counts as not found.
#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/almanac_setup.h"
#include "support/expected_panel.h"
#include "support/harness.h"
#include "support/hostile_board.h"
#include "support/named_case.h"
#include "support/root_only.h"

namespace almanac::e2e {
namespace {

namespace fs = std::filesystem;

const std::string kLog = "HELPERS.LOG";
constexpr mode_t kOwnerOnly = 0755;

enum class Owner { Root, Nobody };

struct HelperCase : NamedCase {
  mode_t programMode;
  Owner programOwner;
  mode_t directoryMode;  // of HOST, where the page compiler is
  bool run;
};

const HelperCase kHelperCases[] = {
    {{"OwnersOnly"}, kOwnerOnly, Owner::Root, kOwnerOnly, true},
    {{"GroupWritable"}, 0775, Owner::Root, kOwnerOnly, false},
    {{"WritableByAll"}, 0757, Owner::Root, kOwnerOnly, false},
    {{"AnotherUsers"}, kOwnerOnly, Owner::Nobody, kOwnerOnly, false},
    {{"InAGroupWritableDirectory"}, kOwnerOnly, Owner::Root, 0775, false},
    {{"InADirectoryWritableByAll"}, kOwnerOnly, Owner::Root, 01777, false},
};

/// A program that notes its name and arguments in the log.
std::string recorder(const Scratch& scratch, const std::string& name) {
  return "#!/bin/sh\nprintf '%s\\n' \"" + name + " $*\" >> '" + scratch.hostPath(kLog) + "'\n";
}

void setOwner(const std::string& path, Owner owner) {
  if (owner == Owner::Root) return;
  ASSERT_EQ(lchown(path.c_str(), getpwnam("nobody")->pw_uid, getgrnam("nogroup")->gr_gid), 0);
}

class Helper : public test::RootOnly<testing::TestWithParam<HelperCase>> {};

TEST_P(Helper, RunsOnlyWhenNoOtherUserCouldHavePutItThere) {
  const HelperCase& c = GetParam();
  Scratch scratch;
  Settings settings;
  settings.compilerDirectory = "HOST\\";
  layOutDatedRun(scratch, settings);
  scratch.write("WEEKDAY.DAT", "1\r\n");
  scratch.writeProgram("HOST/FXCOMP", recorder(scratch, "FXCOMP"));
  fs::permissions(scratch.hostPath("HOST/FXCOMP"), static_cast<fs::perms>(c.programMode));
  fs::permissions(scratch.hostPath("HOST"), static_cast<fs::perms>(c.directoryMode));
  setOwner(scratch.hostPath("HOST/FXCOMP"), c.programOwner);
  Outcome outcome = scratch.run(builtProgram("almanac"));

  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.output, test::panelAsFileBytes() + (c.run ? "" : kBadCommand));
  EXPECT_EQ(scratch.read(kLog), c.run ? std::optional<std::string>("FXCOMP OUT\\070494\n") : std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(E2e, Helper, testing::ValuesIn(kHelperCases), caseName<HelperCase>);

struct AboveCase : NamedCase {
  mode_t mode;  // of BBS, above HOST, where the page compiler is
  Owner owner;
  bool run;
};

// Whoever may take HOST's place in BBS could move it aside between the check
// and the start, and put a directory of theirs there.
const AboveCase kAboveCases[] = {
    {{"OwnersOnly"}, kOwnerOnly, Owner::Root, true},
    {{"AnotherUsers"}, kOwnerOnly, Owner::Nobody, false},
    {{"GroupWritable"}, 0775, Owner::Root, false},
    {{"WritableByAll"}, 0777, Owner::Root, false},
    {{"StickyAndWritableByAll"}, 01777, Owner::Root, true},  // as /tmp: no one may move root's HOST
};

class CompilerDirectoryAbove : public test::RootOnly<testing::TestWithParam<AboveCase>> {};

TEST_P(CompilerDirectoryAbove, LetsTheHelperRunOnlyWhenNoOtherUserCouldMoveItsDirectory) {
  const AboveCase& c = GetParam();
  Scratch scratch;
  Settings settings;
  settings.compilerDirectory = "BBS\\HOST\\";
  layOutDatedRun(scratch, settings);
  scratch.write("WEEKDAY.DAT", "1\r\n");
  scratch.writeProgram("BBS/HOST/FXCOMP", recorder(scratch, "FXCOMP"));
  fs::permissions(scratch.hostPath("BBS/HOST"), static_cast<fs::perms>(kOwnerOnly));
  fs::permissions(scratch.hostPath("BBS"), static_cast<fs::perms>(c.mode));
  setOwner(scratch.hostPath("BBS"), c.owner);
  Outcome outcome = scratch.run(builtProgram("almanac"));

  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.output, test::panelAsFileBytes() + (c.run ? "" : kBadCommand));
  EXPECT_EQ(scratch.read(kLog), c.run ? std::optional<std::string>("FXCOMP OUT\\070494\n") : std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(E2e, CompilerDirectoryAbove, testing::ValuesIn(kAboveCases), caseName<AboveCase>);

TEST(TrustedHelper, RootsLinkOnTheWayCountsWhereItLeads) {
  if (!test::runningAsRoot()) GTEST_SKIP() << test::kNeedsRoot;
  Scratch scratch;
  Settings settings;
  settings.compilerDirectory = "BBS\\HOST\\";
  layOutDatedRun(scratch, settings);
  scratch.writeProgram("OPEN/HOST/FXCOMP", recorder(scratch, "FXCOMP"));
  fs::permissions(scratch.hostPath("OPEN/HOST"), static_cast<fs::perms>(kOwnerOnly));
  fs::permissions(scratch.hostPath("OPEN"), static_cast<fs::perms>(0777));
  fs::create_directory_symlink("OPEN", scratch.hostPath("BBS"));
  Outcome outcome = scratch.run(builtProgram("almanac"));

  EXPECT_EQ(outcome.output, test::panelAsFileBytes() + kBadCommand);
  EXPECT_EQ(scratch.read(kLog), std::nullopt);
}

TEST(TrustedHelper, AnotherUsersLinkToTheCompilerDirectoryIsNotFollowed) {
  if (!test::runningAsRoot()) GTEST_SKIP() << test::kNeedsRoot;
  Scratch scratch;
  Settings settings;
  settings.compilerDirectory = "HOST\\";
  layOutDatedRun(scratch, settings);
  scratch.writeProgram("TOOLS/FXCOMP", recorder(scratch, "FXCOMP"));
  fs::create_directory_symlink("TOOLS", scratch.hostPath("HOST"));
  setOwner(scratch.hostPath("HOST"), Owner::Nobody);
  Outcome outcome = scratch.run(builtProgram("almanac"));

  EXPECT_EQ(outcome.output, test::panelAsFileBytes() + kBadCommand);
  EXPECT_EQ(scratch.read(kLog), std::nullopt);
}

TEST(TrustedHelper, AWeekdayProgramInABoardDirectoryOthersMayWriteGivesWayToTheOneOnPath) {
  Scratch scratch;
  layOutDatedRun(scratch, {}, "BOARD");
  scratch.writeProgram("BOARD/WEEKDAY.EXE", recorder(scratch, "WEEKDAY.EXE"));
  // Root works on a board others may write only as the board's user.
  if (test::runningAsRoot()) giveTreeToNobody(scratch, "BOARD");
  fs::permissions(scratch.hostPath("BOARD"), static_cast<fs::perms>(01777));
  Environment environment;
  environment.directory = "BOARD";
  Outcome outcome = scratch.run(builtProgram("almanac"), environment);

  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.output, test::panelAsFileBytes());
  EXPECT_EQ(scratch.read(kLog), std::nullopt);
  EXPECT_EQ(scratch.read("BOARD/WEEKDAY.DAT"), "1\r\n") << "the weekday program on PATH did not run";
}

TEST(TrustedHelper, AGroupWritableInterpreterIsNotStarted) {
  Scratch scratch;
  layOutDatedRun(scratch);
  scratch.write("WEEKDAY.DAT", "1\r\n");
  scratch.writeProgram("record.sh", recorder(scratch, "COMSPEC"));
  fs::permissions(scratch.hostPath("record.sh"), static_cast<fs::perms>(0775));
  Environment environment;
  environment.variables = {"COMSPEC=" + scratch.hostPath("record.sh")};
  Outcome outcome = scratch.run(builtProgram("almanac"), environment);

  EXPECT_EQ(outcome.status, 255);
  EXPECT_EQ(maskedLocation(outcome.output), fatalText("Illegal function call"));
  EXPECT_EQ(scratch.read(kLog), std::nullopt);
}

}  // namespace
}  // namespace almanac::e2e
