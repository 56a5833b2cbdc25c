// --check against the run, on boards with the mistakes operators make: each
// board a good one with one to three mistakes drawn from a fixed seed, run
// as the board's unprivileged user, --check first and then the run. The
// verdicts must be one: where the run stops, --check says the same message
// and step; where the run makes its pages, --check raises no stop; a weekday
// file or a picture the helper programs leave as they were is named. Among
// the mistakes are links planted at every name a run reads or writes.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <random>
#include <set>
#include <sstream>

#include "support/almanac_setup.h"
#include "support/board_of_nobody.h"
#include "support/harness.h"
#include "support/hostile_board.h"
#include "support/root_only.h"
#include "support/verdicts.h"

namespace almanac::e2e {
namespace {

namespace fs = std::filesystem;

using Mess = std::function<void(const Scratch&)>;

struct Mistake {
  std::string name;
  Mess make;
};

void configureWith(const Scratch& s, void (*change)(Settings&)) {
  Settings settings;
  settings.colourExtension = "ANS";
  change(settings);
  s.write("BOARD/ALMANAC.CFG", configurationText(settings));
}

std::string configurationLines(const Scratch& s, std::size_t count) {
  std::istringstream in(*s.read("BOARD/ALMANAC.CFG"));
  std::string kept;
  for (std::string line; count-- > 0 && std::getline(in, line);) kept += line + "\n";
  return kept;
}

std::string pastTheTextStore() {
  std::string july;
  for (int i = 0; i < 70; ++i) july += "E0704 " + std::string(994, static_cast<char>('a' + i % 26)) + "\r\n";
  return july;
}

void ifThere(const Scratch& s, const std::string& relative, fs::perms mode, bool toRoot) {
  if (!fs::exists(s.hostPath(relative))) return;
  if (toRoot) {
    giveToRoot(s, relative, mode);
  } else {
    fs::permissions(s.hostPath(relative), mode);
  }
}

// Files first, then the links, then the directories' owners and modes, in
// this order.
const Mistake kFileMistakes[] = {
    {"LfLineEnds", [](const Scratch& s) { s.write("BOARD/JUL.DAT", "B0704 One\nE0704 Two\nC0704  Three\n"); }},
    {"Utf8Text", [](const Scratch& s) { s.write("BOARD/JUL.DAT", "B0704 Jos\xC3\xA9 Mart\xC3\xAD\r\n"); }},
    {"MonthFileMissing", [](const Scratch& s) { fs::remove(s.hostPath("BOARD/JUL.DAT")); }},
    {"RecordOfTheWrongType",
     [](const Scratch& s) {
       std::string text = *s.read("BOARD/ALMANAC.CFG");
       text.replace(text.find("\r\n1\r\n14\r\n"), 5, "\r\n\"on\"\r\n");
       s.write("BOARD/ALMANAC.CFG", text);
     }},
    {"RecordsMissing", [](const Scratch& s) { s.write("BOARD/ALMANAC.CFG", configurationLines(s, 8)); }},
    {"TooManyEntries",
     [](const Scratch& s) {
       std::string july;
       for (int i = 1; i <= 8; ++i) july += "B0704 Person " + std::to_string(i) + "\r\n";
       s.write("BOARD/JUL.DAT", july);
     }},
    {"PastTheTextStore", [](const Scratch& s) { s.write("BOARD/JUL.DAT", pastTheTextStore()); }},
    {"WeekdayFileDamaged", [](const Scratch& s) { s.write("BOARD/WEEKDAY.DAT", "x\r\n"); }},
    {"WeekdayFileMissing", [](const Scratch& s) { fs::remove(s.hostPath("BOARD/WEEKDAY.DAT")); }},
    {"WeekdayFileLeftByRoot", [](const Scratch& s) { writeAsRoot(s, "BOARD/WEEKDAY.DAT", "3\r\n"); }},
    {"YesterDatDamaged", [](const Scratch& s) { s.write("BOARD/YESTER.DAT", ""); }},
    {"YesterDatMissing", [](const Scratch& s) { fs::remove(s.hostPath("BOARD/YESTER.DAT")); }},
    {"EqualExtensions", [](const Scratch& s) { configureWith(s, [](Settings& c) { c.colourExtension = "ASC"; }); }},
    {"NameOutside83", [](const Scratch& s) { configureWith(s, [](Settings& c) { c.baseName = "Yesterday"; }); }},
    {"OutputDirectoryMissing", [](const Scratch& s) { fs::remove_all(s.hostPath("BOARD/OUT")); }},
    {"DirectoryAtTodaysOutput",
     [](const Scratch& s) {
       if (fs::exists(s.hostPath("BOARD/OUT"))) fs::create_directory(s.hostPath("BOARD/OUT/070494.ASC"));
     }},
    {"TodaysOutputLeftByRoot",
     [](const Scratch& s) {
       if (fs::exists(s.hostPath("BOARD/OUT"))) writeAsRoot(s, "BOARD/OUT/070494.ANS", "root's try\r\n");
     }},
    {"PreviousNameFileLeftByRoot",
     [](const Scratch& s) {
       if (fs::exists(s.hostPath("BOARD/OUT"))) writeAsRoot(s, "BOARD/OUT/070394.ANS", "root's page\r\n");
     }},
    {"PictureLeftByRoot",
     [](const Scratch& s) {
       if (fs::exists(s.hostPath("BOARD/OUT"))) writeAsRoot(s, "BOARD/OUT/070494.SVG", "root's picture\r\n");
     }},
};

const Mistake kDirectoryMistakes[] = {
    {"OutputDirectoryStickyOfRoot", [](const Scratch& s) { ifThere(s, "BOARD/OUT", kSharedDirectory, true); }},
    {"OutputDirectoryReadOnly",
     [](const Scratch& s) { ifThere(s, "BOARD/OUT", kOpenDirectory & ~fs::perms::owner_write, false); }},
    {"OutputDirectoryOfRoot", [](const Scratch& s) { ifThere(s, "BOARD/OUT", kOpenDirectory, true); }},
    {"BoardDirectoryStickyOfRoot", [](const Scratch& s) { giveToRoot(s, "BOARD", kSharedDirectory); }},
    {"BoardDirectoryOfRoot", [](const Scratch& s) { giveToRoot(s, "BOARD", kOpenDirectory); }},
};
/// The names a run reads or writes, below the board directory.
const char* const kLinkedNames[] = {
    "OUT/070494.TFX", "OUT/070494.ANS", "OUT/070494.ASC", "OUT/070394.ANS",
    "YESTER.DAT",     "WEEKDAY.DAT",    "OUT/070494.SVG",
};

struct LinkOwner {
  const char* name;
  const char* user;  // the link's owner
};
/// The board user's own link, and one of a user who is neither the board's
/// nor root.
const LinkOwner kLinkOwners[] = {{"OfTheBoardUser", "nobody"}, {"OfAnotherUser", "daemon"}};

struct LinkTarget {
  const char* name;
  const char* place;  // below the scratch directory
  bool inBoard;       // the link holds a path from its own directory, else from the root
};
const LinkTarget kLinkTargets[] = {
    {"ToAFileInTheBoard", "BOARD/KEPT.DAT", true},
    {"ToNothingInTheBoard", "BOARD/MADE.DAT", true},
    {"ToAFileOfRootsOutside", "VICTIM", false},
    {"ToNothingInADirectoryOfRootsOutside", "ELSEWHERE/MADE", false},
    {"ToAFileOfTheBoardUserOutside", "OPEN/PAGE", false},
};

/// What the links may lead to: a file of the board user's in the board, a
/// root-only file and directory beside the board, and a directory of the
/// board user's beside it.
void layOutLinkTargets(const Scratch& s) {
  if (fs::exists(s.hostPath("VICTIM"))) return;
  s.write("VICTIM", "root's file\r\n");
  fs::create_directory(s.hostPath("ELSEWHERE"));
  s.write("OPEN/PAGE", "070294\r\n");
  giveTreeToNobody(s, "OPEN");
  if (fs::exists(s.hostPath("BOARD"))) {
    s.write("BOARD/KEPT.DAT", "070294\r\n");
    giveToNobody(s, "BOARD/KEPT.DAT");
  }
}

/// Puts a link of `owner`'s to `target` in the place of `name`, when its
/// directory is there.
void plantLink(const Scratch& s, const std::string& name, const LinkOwner& owner, const LinkTarget& target) {
  std::string link = "BOARD/" + name;
  if (!fs::exists(s.hostPath(fs::path(link).parent_path()))) return;
  layOutLinkTargets(s);
  std::string holds = s.hostPath(target.place);
  if (target.inBoard)
    holds = fs::relative(s.hostPath(target.place), fs::path(s.hostPath(link)).parent_path()).string();
  fs::remove(s.hostPath(link));
  fs::create_symlink(holds, s.hostPath(link));
  const passwd* user = getpwnam(owner.user);
  ASSERT_NE(user, nullptr) << "no user " << owner.user;
  ASSERT_EQ(lchown(s.hostPath(link).c_str(), user->pw_uid, user->pw_gid), 0);
}

/// The file mistakes, the links at every name of every owner and target,
/// and the directory mistakes.
std::vector<Mistake> allMistakes() {
  std::vector<Mistake> mistakes(std::begin(kFileMistakes), std::end(kFileMistakes));
  for (const char* name : kLinkedNames)
    for (const LinkOwner& owner : kLinkOwners)
      for (const LinkTarget& target : kLinkTargets)
        mistakes.push_back({std::string("LinkAt") + name + owner.name + target.name,
                            [=](const Scratch& s) { plantLink(s, name, owner, target); }});
  mistakes.insert(mistakes.end(), std::begin(kDirectoryMistakes), std::end(kDirectoryMistakes));
  return mistakes;
}

const std::vector<Mistake> kMistakes = allMistakes();

const std::size_t kKinds = kMistakes.size();
constexpr std::size_t kBoards = 600;
constexpr unsigned kSeed = 20250704;

/// One to three mistakes for each board, in table order.
std::vector<std::vector<std::size_t>> drawBoards() {
  std::mt19937 random(kSeed);
  std::uniform_int_distribution<std::size_t> kind(0, kKinds - 1), count(1, 3);
  std::vector<std::vector<std::size_t>> boards(kBoards);
  for (auto& board : boards) {
    std::set<std::size_t> chosen;
    for (std::size_t n = count(random); chosen.size() < n;) chosen.insert(kind(random));
    board.assign(chosen.begin(), chosen.end());
  }
  return boards;
}

/// The inode of the file, 0 when there is none: a file replaced whole has a
/// new one.
ino_t inodeOf(const Scratch& scratch, const std::string& relative) {
  struct stat info {};
  return lstat(scratch.hostPath(relative).c_str(), &info) == 0 ? info.st_ino : 0;
}

struct Trial {
  std::string mistakes;
  std::string disagreement;  // empty when --check and the run agree
};

std::string tryBoard(const std::vector<std::size_t>& mistakes) {
  Scratch scratch;
  layOutBoardOfNobody(scratch);
  for (std::size_t kind : mistakes) kMistakes[kind].make(scratch);
  Environment environment;
  environment.directory = "BOARD";
  environment.asNobody = true;
  Environment checking = environment;
  checking.arguments = {"--check"};
  auto before = scratch.snapshot();
  ino_t weekday = inodeOf(scratch, "BOARD/WEEKDAY.DAT"), picture = inodeOf(scratch, "BOARD/OUT/070494.SVG");

  Outcome check = scratch.run(builtProgram("almanac"), checking);
  if (scratch.snapshot() != before) return "--check changed the board\n" + check.output;
  Outcome run = scratch.run(builtProgram("almanac"), environment);
  std::string both = "--check:\n" + check.output + "run (status " + std::to_string(run.status) + "):\n" + run.output;

  Verdict checked = checkVerdict(check), ran = runVerdict(run);
  if (run.status != 0 && run.status != 255)
    return "the run ended with status " + std::to_string(run.status) + "\n" + both;
  if (checked != ran) {
    std::ostringstream says;
    says << "--check: " << checked << "; the run: " << ran << "\n";
    return says.str() + both;
  }
  if (checked.message && check.status != 1) return "--check named a stop with status 0\n" + both;
  bool weekdayLeft = inodeOf(scratch, "BOARD/WEEKDAY.DAT") == weekday;
  if (weekdayLeft != (check.output.find("the weekday program's file") != std::string::npos))
    return std::string(weekdayLeft ? "the weekday program left WEEKDAY.DAT, unnamed"
                                   : "--check named a WEEKDAY.DAT the weekday program replaced") +
           "\n" + both;
  bool compiled = run.status == 0 && fs::exists(scratch.hostPath("BOARD/OUT/070494.TFX"));
  bool pictureLeft = compiled && inodeOf(scratch, "BOARD/OUT/070494.SVG") == picture;
  if (compiled && pictureLeft != (check.output.find("the page compiler's picture") != std::string::npos))
    return std::string(pictureLeft ? "the page compiler left the picture, unnamed"
                                   : "--check named a picture the page compiler redrew") +
           "\n" + both;
  return "";
}

TEST(CheckAgreesWithTheRun, OnBoardsWithTheMistakesOperatorsMake) {
  if (!test::runningAsRoot()) GTEST_SKIP() << test::kNeedsRoot;
  std::vector<std::vector<std::size_t>> boards = drawBoards();
  std::vector<Trial> trials(boards.size());
  inParallel(boards.size(), [&](std::size_t i) {
    for (std::size_t kind : boards[i])
      trials[i].mistakes += std::string(trials[i].mistakes.empty() ? "" : " + ") + kMistakes[kind].name;
    trials[i].disagreement = tryBoard(boards[i]);
  });
  std::set<std::size_t> kindsCovered;
  for (const auto& board : boards) kindsCovered.insert(board.begin(), board.end());
  EXPECT_EQ(kindsCovered.size(), kKinds) << "the seed leaves a mistake untried";
  std::size_t disagreements = 0;
  for (const Trial& trial : trials) {
    if (trial.disagreement.empty()) continue;
    ++disagreements;
    ADD_FAILURE() << trial.mistakes << ": " << trial.disagreement;
  }
  std::cout << boards.size() << " boards, " << kKinds << " kinds of mistake, " << disagreements
            << " where --check and the run disagree\n";
}

}  // namespace
}  // namespace almanac::e2e
