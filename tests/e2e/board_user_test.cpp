// A board that belongs to its own user, tried once by root: root's run works
// as that user, the user's run after it, the same day or the next, replaces
// those pages and makes its own, and every replaced file keeps its read and
// write bits.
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

namespace almanac::e2e {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBoard = "BOARD";

/// The board of the user nobody: every file and directory in it nobody's,
/// the colour pages named .ANS as the previous-name file is, yesterday's
/// pages there, YESTER.DAT open to the group, WEEKDAY.DAT with bits a
/// replaced file never keeps.
void layOutBoard(const Scratch& scratch) {
  fs::permissions(scratch.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  Settings settings;
  settings.colourExtension = "ANS";
  layOutDatedRun(scratch, settings, kBoard);
  scratch.write("BOARD/WEEKDAY.DAT", "1\r\n");
  for (const char* page : {"BOARD/OUT/070394.TFX", "BOARD/OUT/070394.ANS", "BOARD/OUT/070394.ASC"})
    scratch.write(page, "old\r\n");
  chmod(scratch.hostPath("BOARD/YESTER.DAT").c_str(), 0664);
  chmod(scratch.hostPath("BOARD/WEEKDAY.DAT").c_str(), 04775);
  giveTreeToNobody(scratch, kBoard);
}

Outcome runOn(const Scratch& scratch, const std::string& date, bool asNobody) {
  Environment environment;
  environment.directory = kBoard;
  environment.date = date;
  environment.asNobody = asNobody;
  return scratch.run(builtProgram("almanac"), environment);
}

struct stat statusOf(const Scratch& scratch, const std::string& relative) {
  struct stat status {};
  EXPECT_EQ(lstat(scratch.hostPath(relative).c_str(), &status), 0) << relative;
  return status;
}

struct LaterRun : NamedCase {
  const char* date;
  const char* plainPage;  // the plain screen file the user's run makes
};

const LaterRun kLaterRuns[] = {{{"SameDay"}, "1994-07-04", "BOARD/OUT/070494.ASC"},
                               {{"NextDay"}, "1994-07-05", "BOARD/OUT/070594.ASC"}};

class BoardUser : public testing::TestWithParam<LaterRun> {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "needs root, to run as the board's user";
    if (!kTools.faketimeLibrary) GTEST_SKIP() << "needs libfaketime";
  }
};

TEST_P(BoardUser, RunsAfterRootTriedTheBoard) {
  // What the two runs make when one user makes both.
  Scratch reference;
  layOutBoard(reference);
  ASSERT_EQ(runOn(reference, "1994-07-04", false).status, 0);
  ASSERT_EQ(runOn(reference, GetParam().date, false).status, 0);

  Scratch scratch;
  layOutBoard(scratch);
  mode_t umaskNow = umask(0);
  umask(umaskNow);
  Outcome root = runOn(scratch, "1994-07-04", false);
  ASSERT_EQ(root.status, 0) << root.output;
  uid_t nobody = getpwnam("nobody")->pw_uid;
  // Root's run works as the board's user: what it makes is that user's.
  EXPECT_EQ(statusOf(scratch, "BOARD/OUT/070494.ANS").st_uid, nobody);
  Outcome user = runOn(scratch, GetParam().date, true);

  EXPECT_EQ(user.status, 0);
  EXPECT_EQ(user.output, test::panelAsFileBytes());
  EXPECT_EQ(scratch.snapshot(), reference.snapshot());
  gid_t nogroup = getgrnam("nogroup")->gr_gid;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(scratch.hostPath("BOARD/OUT")))
    EXPECT_EQ(statusOf(scratch, fs::relative(entry.path(), scratch.path())).st_uid, nobody) << entry.path();
  // Replaced twice, by root and by the user: the bits and the group stay,
  // but for those no replaced file keeps.
  struct stat yester = statusOf(scratch, "BOARD/YESTER.DAT");
  EXPECT_EQ(yester.st_mode & 07777, 0664u);
  EXPECT_EQ(yester.st_uid, nobody);
  EXPECT_EQ(yester.st_gid, nogroup);
  EXPECT_EQ(statusOf(scratch, "BOARD/WEEKDAY.DAT").st_mode & 07777, 0664u);
  EXPECT_EQ(statusOf(scratch, GetParam().plainPage).st_mode & 07777, 0666u & ~umaskNow);
}

INSTANTIATE_TEST_SUITE_P(E2e, BoardUser, testing::ValuesIn(kLaterRuns), caseName<LaterRun>);

}  // namespace
}  // namespace almanac::e2e
