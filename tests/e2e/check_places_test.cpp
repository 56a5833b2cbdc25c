// --check on a board that belongs to an unprivileged user, run as that user:
// each place the run cannot write is named with its path, its owner and the
// fix before a run meets it, and the run then does what --check said.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/almanac_setup.h"
#include "support/harness.h"
#include "support/hostile_board.h"
#include "support/named_case.h"
#include "support/verdicts.h"

namespace almanac::e2e {
namespace {

namespace fs = std::filesystem;

const char* const kOtherMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "AUG", "SEP", "OCT", "NOV", "DEC"};

/// A dated board of 4 July 1994 (a Monday) in BOARD, every file of it the
/// user nobody's, with the pages of 3 July in OUT.
void layOutBoard(const Scratch& scratch) {
  fs::permissions(scratch.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  Settings settings;
  settings.colourExtension = "ANS";  // yesterday's colour page is the previous-name file
  layOutDatedRun(scratch, settings, "BOARD");
  scratch.write("BOARD/WEEKDAY.DAT", "1\r\n");
  for (const char* month : kOtherMonths) scratch.write("BOARD/" + std::string(month) + ".DAT", "");
  for (const char* page : {"070394.TFX", "070394.ANS", "070394.ASC", "070394.SVG"})
    scratch.write("BOARD/OUT/" + std::string(page), "page of 3 July\r\n");
  for (const std::string& entry : scratch.tree())
    if (entry.starts_with("BOARD")) giveToNobody(scratch, entry);
}

/// The place becomes root's, with `mode`.
void giveToRoot(const Scratch& scratch, const std::string& relative, fs::perms mode) {
  ASSERT_EQ(chown(scratch.hostPath(relative).c_str(), 0, 0), 0);
  fs::permissions(scratch.hostPath(relative), mode);
}

constexpr fs::perms kOpen = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec;
constexpr fs::perms kShared = fs::perms::all | fs::perms::sticky_bit;

/// A file of root's, made anew, as a run as root leaves it.
void writeAsRoot(const Scratch& scratch, const std::string& relative, const std::string& bytes) {
  fs::remove(scratch.hostPath(relative));
  scratch.write(relative, bytes);
}

/// A file of root's that the user nobody may not replace: in OUT, made
/// sticky and open to all.
void rootsFileInStickyOutput(const Scratch& scratch, const std::string& name, const std::string& bytes) {
  giveToRoot(scratch, "BOARD/OUT", kShared);
  writeAsRoot(scratch, "BOARD/OUT/" + name, bytes);
}

struct PlaceCase : NamedCase {
  void (*mess)(const Scratch&);
  const char* finding;  // part of one line of --check; {BOARD} the board's host path
  int status;           // of the run
};

const PlaceCase kCases[] = {
    {{"BoardDirectoryOfRoot"},
     [](const Scratch& s) { giveToRoot(s, "BOARD", kOpen); },
     "nobody cannot create files in it: it is root's, mode 755; fix: chown -R nobody {BOARD}", 255},
    {{"OutputDirectoryOfRoot"},
     [](const Scratch& s) { giveToRoot(s, "BOARD/OUT", kOpen); },
     "(on this host {BOARD}/OUT/): nobody cannot create files in it: it is root's, mode 755; fix: chown -R nobody "
     "{BOARD}/OUT",
     255},
    {{"OutputDirectoryReadOnly"},
     [](const Scratch& s) { fs::permissions(s.hostPath("BOARD/OUT"), kOpen & ~fs::perms::owner_write); },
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
       giveToNobody(s, "BOARD/OUT/070494.TFX");
     },
     "/OUT/070494.TFX): a directory of nobody's has the name; fix: move it aside; a run stops with \"Path/File "
     "access error\" when it writes it",
     255},
    {{"WeekdayFileOfRootInAStickyBoard"},
     [](const Scratch& s) {
       giveToRoot(s, "BOARD", kShared);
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

class UnwritableForTheBoardUser : public testing::TestWithParam<PlaceCase> {};

TEST_P(UnwritableForTheBoardUser, IsNamedByCheckBeforeTheRunMeetsIt) {
  Scratch scratch;
  layOutBoard(scratch);
  GetParam().mess(scratch);
  Environment environment;
  environment.directory = "BOARD";
  auto before = scratch.snapshot();

  Environment checking = environment;
  checking.arguments = {"--check"};
  Outcome check = runBuiltAsNobody(scratch, "almanac", checking);
  std::string finding = GetParam().finding;
  for (std::size_t at; (at = finding.find("{BOARD}")) != std::string::npos;)
    finding.replace(at, 7, scratch.hostPath("BOARD"));
  EXPECT_NE(check.output.find(finding), std::string::npos) << check.output;
  EXPECT_EQ(check.status, 1);
  EXPECT_EQ(scratch.snapshot(), before) << "--check changed the board";

  Outcome run = runBuiltAsNobody(scratch, "almanac", environment);
  EXPECT_EQ(run.status, GetParam().status) << run.output;
  EXPECT_EQ(checkVerdict(check), runVerdict(run)) << check.output << run.output;
  if (runVerdict(run).step == 8) {
    EXPECT_EQ(scratch.read("BOARD/YESTER.DAT"), "070394\r\n") << "a run stopped at step 8 changed nothing";
  }
}

INSTANTIATE_TEST_SUITE_P(E2e, UnwritableForTheBoardUser, testing::ValuesIn(kCases), caseName<PlaceCase>);

}  // namespace
}  // namespace almanac::e2e
