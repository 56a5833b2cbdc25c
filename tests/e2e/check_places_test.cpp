// --check on a board that belongs to an unprivileged user, run as that user:
// each place the run cannot write is named with its path, its owner and the
// fix before a run meets it, and the run then does what --check said.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/almanac_setup.h"
#include "support/board_of_nobody.h"
#include "support/harness.h"
#include "support/hostile_board.h"
#include "support/named_case.h"
#include "support/root_only.h"
#include "support/verdicts.h"

namespace almanac::e2e {
namespace {

namespace fs = std::filesystem;

/// A file of root's that the user nobody may not replace: in OUT, made
/// sticky and open to all.
void rootsFileInStickyOutput(const Scratch& scratch, const std::string& name, const std::string& bytes) {
  // Both owners matter. In a sticky directory a file can be renamed over or removed only by its
  // own owner, the directory's owner or root, so with OUT still nobody's the sticky bit would not
  // stop the user.
  giveToRoot(scratch, "BOARD/OUT", kSharedDirectory);
  writeAsRoot(scratch, "BOARD/OUT/" + name, bytes);
}

struct PlaceCase : NamedCase {
  void (*mess)(const Scratch&);
  // Must match --check's wording to the letter, once {BOARD} is filled in.
  const char* finding;  // part of one line of --check; {BOARD} the board's host path
  // 255 where the place stops the run, 0 where only a helper program's file stays as it was and
  // the run goes on.
  int status;           // of the run
};

// The fix in a finding follows the cause: chown where root owns the directory, chmod where nobody
// owns it but lacks the write bit, as 755 less the owner's write bit is 555.
const PlaceCase kCases[] = {
    {{"BoardDirectoryOfRoot"},
     [](const Scratch& s) { giveToRoot(s, "BOARD", kOpenDirectory); },
     "nobody cannot create files in it: it is root's, mode 755; fix: chown -R nobody {BOARD}", 255},
    {{"OutputDirectoryOfRoot"},
     [](const Scratch& s) { giveToRoot(s, "BOARD/OUT", kOpenDirectory); },
     "(on this host {BOARD}/OUT/): nobody cannot create files in it: it is root's, mode 755; fix: chown -R nobody "
     "{BOARD}/OUT",
     255},
    {{"OutputDirectoryReadOnly"},
     [](const Scratch& s) { fs::permissions(s.hostPath("BOARD/OUT"), kOpenDirectory & ~fs::perms::owner_write); },
     "nobody cannot create files in it: it is nobody's, mode 555; fix: chmod u+wx {BOARD}/OUT", 255},
    {{"TodaysOutputOfRootInAStickyDirectory"},
     [](const Scratch& s) { rootsFileInStickyOutput(s, "070494.ASC", "root's test run\r\n"); },
     "/OUT/070494.ASC): it is root's, in a sticky directory of root's: nobody may not replace it; fix: chown -R "
     "nobody {BOARD}/OUT; a run stops with \"Path/File access error\" when it writes it",
     255},
    {{"PreviousNameFileOfRootInAStickyDirectory"},
     [](const Scratch& s) { rootsFileInStickyOutput(s, "070394.ANS", "root's page of 3 July\r\n"); },
     "/OUT/070394.ANS): it is root's, in a sticky directory of root's: nobody may not replace it; fix: chown -R "
     "nobody {BOARD}/OUT; a dated run stops with \"Path/File access error\" when it writes it, before it rewrites "
     "YESTER.DAT",
     255},
    {{"DirectoryAtTodaysOutput"},
     [](const Scratch& s) {
       s.makeDirectory("BOARD/OUT/070494.TFX");
       // Without this the directory would be root's, as the test runs as root, and the finding
       // speaks of a directory of nobody's.
       giveToNobody(s, "BOARD/OUT/070494.TFX");
     },
     "/OUT/070494.TFX): a directory of nobody's has the name; fix: move it aside; a run stops with \"Path/File "
     "access error\" when it writes it",
     255},
    {{"WeekdayFileOfRootInAStickyBoard"},
     [](const Scratch& s) {
       giveToRoot(s, "BOARD", kSharedDirectory);
       // The 3 has to differ from the true weekday of 4 July 1994, which is 1: the finding names
       // both, and an equal value would leave nothing wrong to report.
       writeAsRoot(s, "BOARD/WEEKDAY.DAT", "3\r\n");
     },
     "/WEEKDAY.DAT): it is root's, in a sticky directory of root's: nobody may not replace it; fix: chown -R nobody "
     "{BOARD}; the weekday program leaves it as it is; a run takes weekday 3, not today's 1, and chooses the "
     "weekday celebrations of another day",
     0},
    {{"PictureOfRootInAStickyDirectory"},
     [](const Scratch& s) { rootsFileInStickyOutput(s, "070494.SVG", "root's picture\r\n"); },
     "/OUT/070494.SVG): it is root's, in a sticky directory of root's: nobody may not replace it; fix: chown -R "
     "nobody {BOARD}/OUT; the page compiler leaves it as it is, the picture of an earlier page, not today's",
     0},
};

// Root is needed to give files away and to start the program as nobody.
class UnwritableForTheBoardUser : public test::RootOnly<testing::TestWithParam<PlaceCase>> {};

TEST_P(UnwritableForTheBoardUser, IsNamedByCheckBeforeTheRunMeetsIt) {
  Scratch scratch;
  layOutBoardOfNobody(scratch);
  GetParam().mess(scratch);
  Environment environment;
  environment.directory = "BOARD";
  environment.asNobody = true;
  // Taken after the mess is made, so that the mess itself does not count as a change by --check.
  auto before = scratch.snapshot();

  // A copy, so that the run further down starts without --check but otherwise in the same way.
  Environment checking = environment;
  checking.arguments = {"--check"};
  Outcome check = scratch.run(builtProgram("almanac"), checking);
  std::string finding = GetParam().finding;
  // Fills in each {BOARD}, seven characters long, searching from the start again until none is
  // left; the finding for OUT owned by root holds two. It ends because the host path does not
  // itself contain the mark.
  for (std::size_t at; (at = finding.find("{BOARD}")) != std::string::npos;)
    finding.replace(at, 7, scratch.hostPath("BOARD"));
  EXPECT_NE(check.output.find(finding), std::string::npos) << check.output;
  // 1 even for the weekday file and the picture, where the run ends with 0: a file left stale is a
  // finding too.
  EXPECT_EQ(check.status, 1);
  // Has to come before the run, which may write to the board.
  EXPECT_EQ(scratch.snapshot(), before) << "--check changed the board";

  Outcome run = scratch.run(builtProgram("almanac"), environment);
  EXPECT_EQ(run.status, GetParam().status) << run.output;
  // The finding alone could be right while the predicted stop is wrong, so the two verdicts are
  // compared as well.
  EXPECT_EQ(checkVerdict(check), runVerdict(run)) << check.output << run.output;
  // Only a stop at this step is held to the old name: YESTER.DAT must still read 070394, the day
  // before the run's, and not 070494.
  if (runVerdict(run).step == 8) {
    EXPECT_EQ(scratch.read("BOARD/YESTER.DAT"), "070394\r\n") << "a run stopped at step 8 changed nothing";
  }
}

INSTANTIATE_TEST_SUITE_P(E2e, UnwritableForTheBoardUser, testing::ValuesIn(kCases), caseName<PlaceCase>);

}  // namespace
}  // namespace almanac::e2e
