// Root's run in a board directory that another user may write: a symbolic
// link that user plants where a program writes is never written through,
// whichever file it stands for; a link of root's own is followed.
#include <gtest/gtest.h>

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
#include "support/verdicts.h"

namespace almanac::e2e {
namespace {

namespace fs = std::filesystem;

constexpr const char* kVictim = HostileBoard::kVictim;

enum class Owner { Nobody, Root };

/// Makes the link `link` to `target` as the user nobody, in a directory that
/// user may write.
void linkAsNobody(const std::string& target, const std::string& link) {
  ASSERT_TRUE(runAsNobody({"/bin/ln", "-s", target, link})) << "setpriv could not make " << link;
  struct stat info;
  ASSERT_EQ(lstat(link.c_str(), &info), 0);
  ASSERT_EQ(info.st_uid, getpwnam("nobody")->pw_uid);
}

/// A hostile board where links are put in the place of files.
class Board : public HostileBoard {
 public:
  /// Puts the link in the place of whatever `link` names.
  void plant(const std::string& link, const std::string& target, Owner owner) const {
    fs::remove(hostPath(link));
    if (owner == Owner::Root) return fs::create_symlink(target, hostPath(link));
    linkAsNobody(target, hostPath(link));
  }

  Outcome run(const std::string& program, std::vector<std::string> arguments = {}) const {
    Environment environment;
    environment.arguments = std::move(arguments);
    return HostileBoard::run(program, environment);
  }
};

struct LinkCase : NamedCase {
  const char* program;  // almanac, weekday, fxcomp or almanac-import, with the arguments below
  const char* link;     // below the board directory
  const char* target;   // as the link holds it
  Owner owner;
  int status;
  /// The run's failure, for almanac; empty for a normal end.
  const char* failure;
};

const char* const kToVictim = "../../VICTIM";

const LinkCase kLinkCases[] = {
    {{"PageScript"}, "almanac", "OUT/070494.TFX", kToVictim, Owner::Nobody, 255, "Path/File access error"},
    {{"ColourScreenFile"}, "almanac", "OUT/070494.CLR", kToVictim, Owner::Nobody, 255, "Path/File access error"},
    {{"PlainScreenFile"}, "almanac", "OUT/070494.ASC", kToVictim, Owner::Nobody, 255, "Path/File access error"},
    {{"PreviousNameFile"}, "almanac", "OUT/070394.ANS", kToVictim, Owner::Nobody, 255, "Path/File access error"},
    {{"DanglingToANewFile"}, "almanac", "OUT/070494.CLR", "../../MADE", Owner::Nobody, 255, "Path/File access error"},
    {{"LowerCaseName"}, "almanac", "OUT/070494.clr", kToVictim, Owner::Nobody, 255, "Path/File access error"},
    {{"OutputDirectory"}, "almanac", "PAGES", "../ELSEWHERE", Owner::Nobody, 255, "Path/File access error"},
    // Root works as the board's user, whose own link leads where that user
    // may not write.
    {{"HtmlPage"}, "almanac", "OUT/TODAY.HTM", kToVictim, Owner::Nobody, 1, ""},
    // Temporary files have names of their own process: one of the old fixed
    // form is left alone.
    {{"YesterTemporary"}, "almanac", "YESTER.$$$", "../VICTIM", Owner::Nobody, 0, ""},
    {{"WeekdayTemporary"}, "weekday", "WEEKDAY.$$$", "../VICTIM", Owner::Nobody, 0, ""},
    {{"WeekdayFile"}, "weekday", "WEEKDAY.DAT", "../VICTIM", Owner::Nobody, 0, ""},
    {{"PictureTemporary"}, "fxcomp", "OUT/PAGE.$$$", kToVictim, Owner::Nobody, 0, ""},
    {{"Picture"}, "fxcomp", "OUT/PAGE.SVG", kToVictim, Owner::Nobody, 0, ""},
    {{"ImportTemporary"}, "almanac-import", "OUT/JUL.$$$", kToVictim, Owner::Nobody, 0, ""},
    {{"ImportedMonthFile"}, "almanac-import", "OUT/JUL.DAT", kToVictim, Owner::Nobody, 0, ""},
    {{"ImportDirectory"}, "almanac-import", "PAGES", "../ELSEWHERE", Owner::Nobody, 1, ""},
};

std::vector<std::string> argumentsOf(const LinkCase& c) {
  std::string program = c.program;
  if (program == "fxcomp") return {"OUT\\PAGE"};
  if (std::string(c.link) == "OUT/TODAY.HTM") return {"--html", "--output", "OUT/TODAY.HTM"};
  if (program != "almanac-import") return {};
  std::string directory = std::string(c.link) == "PAGES" ? "PAGES" : "OUT";
  return {"--birthdays", "in.cal", "--output", directory, "--force"};
}

class PlantedLink : public test::RootOnly<testing::TestWithParam<LinkCase>> {};

TEST_P(PlantedLink, IsNotWrittenThrough) {
  const LinkCase& c = GetParam();
  Board board;
  std::string program = c.program;
  Settings settings;
  if (program == "fxcomp") {
    settings.baseName = "PAGE";
    board.scratch().write(Board::board("ALMANAC.CFG"), configurationText(settings));
    ASSERT_EQ(board.run("almanac").status, 0);
    fs::remove(board.scratch().hostPath(Board::board("OUT/PAGE.SVG")));
  }
  if (std::string(c.link) == "PAGES") {
    settings.outputDirectory = "PAGES\\";
    board.scratch().write(Board::board("ALMANAC.CFG"), configurationText(settings));
  }
  if (program == "almanac-import") board.scratch().write(Board::board("in.cal"), "07/04\tNathaniel Hawthorne, 1804\n");
  board.plant(c.link, c.target, c.owner);

  std::vector<std::string> arguments = argumentsOf(c);
  Outcome outcome = board.run(program, arguments);

  EXPECT_EQ(outcome.status, c.status);
  if (program == "almanac" && arguments.empty()) {
    EXPECT_EQ(maskedLocation(outcome.output), test::panelAsFileBytes() + (*c.failure ? fatalText(c.failure) : ""));
  }
  EXPECT_EQ(board.scratch().read(kVictim), HostileBoard::kVictimBytes);
  for (const std::string& entry : board.scratch().tree())
    EXPECT_TRUE(entry.starts_with("BOARD/") || entry == kVictim || entry == "ELSEWHERE/")
        << entry << " was made outside the board";
}

INSTANTIATE_TEST_SUITE_P(E2e, PlantedLink, testing::ValuesIn(kLinkCases), caseName<LinkCase>);

TEST(OwnLink, IsFollowed) {
  if (!test::runningAsRoot()) GTEST_SKIP() << test::kNeedsRoot;
  Board board;
  board.scratch().makeDirectory("PAGES");
  // Root's run works as the board's user, who may write there.
  giveToNobody(board.scratch(), "PAGES");
  board.plant("OUT/070494.CLR", "../../PAGES/today.clr", Owner::Root);
  Outcome outcome = board.run("almanac");

  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.output, test::panelAsFileBytes());
  std::optional<std::string> page = board.scratch().read("PAGES/today.clr");
  ASSERT_TRUE(page);
  EXPECT_NE(page->find("Nathaniel Hawthorne"), std::string::npos);
  EXPECT_TRUE(fs::is_symlink(board.scratch().hostPath("BOARD/OUT/070494.CLR")));
}

// Two outputs whose links lead to one file would leave the later one's bytes
// under both names: the run refuses them as two names of one file, before
// it writes anything, and --check foresees it.
TEST(OwnLinks, ToOneFileAreTwoNamesOfIt) {
  if (!test::runningAsRoot()) GTEST_SKIP() << test::kNeedsRoot;
  Board board;
  board.scratch().makeDirectory("PAGES");
  giveToNobody(board.scratch(), "PAGES");
  board.plant("OUT/070494.CLR", "../../PAGES/today.txt", Owner::Root);
  board.plant("OUT/070494.ASC", "../../PAGES/today.txt", Owner::Root);
  Outcome check = board.run("almanac", {"--check"});
  Outcome outcome = board.run("almanac");

  EXPECT_EQ(outcome.status, 255);
  EXPECT_EQ(maskedLocation(outcome.output), test::panelAsFileBytes() + fatalText("File already open"));
  EXPECT_FALSE(fs::exists(board.scratch().hostPath("PAGES/today.txt")));
  EXPECT_EQ(check.status, 1);
  EXPECT_EQ(checkVerdict(check), runVerdict(outcome)) << check.output;
}

}  // namespace
}  // namespace almanac::e2e
