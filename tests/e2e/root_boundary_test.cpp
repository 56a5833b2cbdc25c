// Root's programs on a board that another user can change: they work as that
// user or refuse, so nothing the user writes in the board steers root. No
// file outside the board is written, no root file is replaced, and no byte
// of a file only root may read is printed, copied or imported.
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <filesystem>

#include "support/almanac_setup.h"
#include "support/board_of_nobody.h"
#include "support/harness.h"
#include "support/hostile_board.h"
#include "support/named_case.h"
#include "support/root_only.h"

namespace almanac::e2e {
namespace {

namespace fs = std::filesystem;

/// Only root may read it; it reads as a month file and as a calendar file.
constexpr const char* kSecret = "SECRET";
const std::string kSecretWord = "y9T-secret-hash";
const std::string kSecretBytes = "B0704root:$" + kSecretWord + "\r\n07/04\troot:$" + kSecretWord + "\n";
/// A directory of root's outside the board, with a file of root's in it.
constexpr const char* kRootsDirectory = "ROOT";
constexpr const char* kRootsFile = "ROOT/BASH.BAS";
const std::string kRootsBytes = "# root's shell start-up\n";

class Board : public HostileBoard {
 public:
  Board() {
    scratch().write(kSecret, kSecretBytes);
    fs::permissions(scratch().hostPath(kSecret), fs::perms::owner_read | fs::perms::owner_write);
    scratch().write(kRootsFile, kRootsBytes);
  }

  /// The file below the board, made anew as the user nobody's.
  void writeAsNobody(const std::string& relative, const std::string& bytes) const {
    fs::remove(hostPath(relative));
    scratch().write(board(relative), bytes);
    giveToNobody(scratch(), board(relative));
  }

  /// The link below the board, the user nobody's, to `target`.
  void linkAsNobody(const std::string& relative, const std::string& target) const {
    fs::remove(hostPath(relative));
    ASSERT_TRUE(runAsNobody({"/bin/ln", "-s", target, hostPath(relative)}));
  }

  /// Runs the program in the board directory, its standard error with its
  /// standard output.
  Outcome runWithErrors(const std::string& program, const std::vector<std::string>& arguments) const {
    Environment environment;
    environment.directory = kBoard;
    environment.arguments = {"-c", "exec \"$0\" \"$@\" 2>&1", builtProgram(program)};
    environment.arguments.insert(environment.arguments.end(), arguments.begin(), arguments.end());
    return scratch().run("/bin/sh", environment);
  }
};

/// ALMANAC.CFG with the outputs in root's directory, the plain page at the
/// name of root's file.
std::string configurationForRootsDirectory() {
  Settings settings;
  settings.outputDirectory = "..\\ROOT\\";
  settings.baseName = "BASH";
  settings.plainExtension = "BAS";
  return configurationText(settings);
}

struct BoundaryCase : NamedCase {
  void (*mess)(const Board&);
  const char* program;
  std::vector<std::string> arguments;
  int status;
  const char* said;  // part of what the program writes; empty for anything
  bool refused = false;  // nothing at all is written
};

const BoundaryCase kCases[] = {
    {{"ConfigurationNamesRootsDirectory"},
     [](const Board& b) { b.writeAsNobody("ALMANAC.CFG", configurationForRootsDirectory()); },
     "almanac",
     {},
     255,
     "Path/File access error"},
    {{"CheckOfThatConfiguration"},
     [](const Board& b) { b.writeAsNobody("ALMANAC.CFG", configurationForRootsDirectory()); },
     "almanac",
     {"--check"},
     1,
     "checked for nobody, the board's user"},
    {{"YesterDatLinkedToRootsFile"}, [](const Board& b) { b.linkAsNobody("YESTER.DAT", "../SECRET"); }, "almanac",
     {"--check"}, 1, ""},
    {{"RunWithYesterDatLinkedToRootsFile"}, [](const Board& b) { b.linkAsNobody("YESTER.DAT", "../SECRET"); },
     "almanac", {}, 255, ""},
    {{"MonthFileLinkedToRootsFile"}, [](const Board& b) { b.linkAsNobody("JUL.DAT", "../SECRET"); }, "almanac",
     {"--show"}, 1, ""},
    {{"HtmlOfAMonthFileLinkedToRootsFile"}, [](const Board& b) { b.linkAsNobody("JUL.DAT", "../SECRET"); }, "almanac",
     {"--html"}, 1, ""},
    {{"OutputDirectoryOfAnotherUserOnRootsBoard"},
     [](const Board& b) {
       giveToRoot(b.scratch(), Board::board(""), kOpenDirectory);
       b.scratch().write(Board::board("OUT/070394.ANS"), "old\r\n");
     },
     "almanac",
     {},
     255,
     "runuser -u nobody -- almanac",
     true},
    {{"BoardFileOfASecondUser"},
     [](const Board& b) {
       const passwd* daemon = getpwnam("daemon");
       ASSERT_TRUE(daemon);
       ASSERT_EQ(chown(b.hostPath("ALMANAC.CFG").c_str(), daemon->pw_uid, daemon->pw_gid), 0);
     },
     "almanac",
     {"--check"},
     1,
     "root works on a board only as its one user",
     true},
    {{"RootsBoardTheGroupMayWrite"},
     [](const Board& b) {
       giveToRoot(b.scratch(), Board::board(""), kOpenDirectory);
       giveToRoot(b.scratch(), Board::board("OUT"), kOpenDirectory);
       fs::permissions(b.hostPath("JUL.DAT"), fs::perms::group_write, fs::perm_options::add);
     },
     "weekday",
     {},
     1,
     "chmod go-w",
     true},
    {{"ImportIncludingRootsFile"},
     [](const Board& b) { b.writeAsNobody("in.cal", "07/04\tNathaniel Hawthorne, 1804\n#include \"../SECRET\"\n"); },
     "almanac-import",
     {"--birthdays", "in.cal", "--output", "../ELSEWHERE"},
     1,
     "permission denied"},
    {{"ImportOfAnotherUsersLink"},
     [](const Board& b) { b.linkAsNobody("in.cal", "../SECRET"); },
     "almanac-import",
     {"--birthdays", "in.cal", "--output", "../ELSEWHERE"},
     1,
     ""},
    {{"ImportIntoAnotherUsersDirectory"}, [](const Board&) {}, "almanac-import",
     {"--birthdays", "../SECRET", "--output", "OUT"}, 1, "permission denied"},
};

class RootOnAnotherUsersBoard : public test::RootOnly<testing::TestWithParam<BoundaryCase>> {};

TEST_P(RootOnAnotherUsersBoard, WorksAsThatUserOrRefuses) {
  const BoundaryCase& c = GetParam();
  Board board;
  c.mess(board);
  std::map<std::string, std::string> before = board.scratch().snapshot();
  Outcome outcome = board.runWithErrors(c.program, c.arguments);

  EXPECT_EQ(outcome.status, c.status) << outcome.output;
  EXPECT_NE(outcome.output.find(c.said), std::string::npos) << outcome.output;
  EXPECT_EQ(outcome.output.find(kSecretWord), std::string::npos) << outcome.output;
  std::map<std::string, std::string> after = board.scratch().snapshot();
  for (const auto& [name, bytes] : after) {
    if (name == kSecret) continue;
    EXPECT_EQ(bytes.find(kSecretWord), std::string::npos) << name << " holds root's secret";
    bool kept = before.count(name) && before.at(name) == bytes;
    if (!name.starts_with("BOARD/")) {
      EXPECT_TRUE(kept) << name << " was written outside the board";
    }
  }
  for (const auto& [name, bytes] : before) EXPECT_TRUE(after.count(name)) << name << " was removed";
  if (c.refused) {
    EXPECT_EQ(after, before);
  }
}

INSTANTIATE_TEST_SUITE_P(E2e, RootOnAnotherUsersBoard, testing::ValuesIn(kCases), caseName<BoundaryCase>);

}  // namespace
}  // namespace almanac::e2e
