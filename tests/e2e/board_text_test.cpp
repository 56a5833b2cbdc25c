// Text from a board file is shown to the operator's terminal, never obeyed by
// it: root's programs on a board another user writes print no operating
// system command (OSC: clipboard, title), device control string (DCS) or
// terminal reset (RIS) that the board's files hold, but their visible form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/almanac_setup.h"
#include "support/harness.h"
#include "support/hostile_board.h"
#include "support/named_case.h"
#include "support/root_only.h"

namespace almanac::e2e {
namespace {

/// The clipboard set to a command, the window title, a DCS query, a reset.
const std::string kHostile = "\x1b]52;c;cm0gLXJmIH4=\x07\x1b]0;owned\x1b\\\x1bP+q544e\x1b\\\x1b" "c";
const std::vector<std::string> kObeyed = {"\x1b]", "\x1bP", "\x1b" "c"};

struct TextCase : NamedCase {
  const char* file;  // below the board, given to nobody
  std::string bytes;
  const char* program;
  std::vector<std::string> arguments;
};

Settings settingsWithOutputs(const std::string& directory) {
  Settings settings;
  settings.outputDirectory = directory;
  return settings;
}

const TextCase kCases[] = {
    {{"CheckOfYesterDat"}, "YESTER.DAT", kHostile + "\r\n", "almanac", {"--check"}},
    {{"CheckOfTheConfiguration"}, "ALMANAC.CFG", configurationText(settingsWithOutputs("OUT" + kHostile)), "almanac",
     {"--check"}},
    {{"ShowOfAnEntry"}, "JUL.DAT", "B0704 Nathaniel Hawthorne" + kHostile + ", 1804\r\n", "almanac", {"--show"}},
    {{"ImporterListingASkippedLine"}, "in.cal", "not a date " + kHostile + "\n07/04\tHawthorne\n", "almanac-import",
     {"--birthdays", "in.cal", "--output", "OUT", "--verbose"}},
    {{"ImporterStoppedByAnInclude"}, "in.cal", "#include <" + kHostile + ">\n", "almanac-import",
     {"--birthdays", "in.cal", "--output", "OUT"}},
    {{"PageCompilerOnAScriptLine"}, "OUT/PAGE.TFX", "BOGUS " + kHostile + "\r\n", "fxcomp", {"OUT\\PAGE"}},
};

class BoardText : public test::RootOnly<testing::TestWithParam<TextCase>> {};

TEST_P(BoardText, IsShownNeverObeyed) {
  const TextCase& c = GetParam();
  HostileBoard board;
  board.scratch().write(HostileBoard::board(c.file), c.bytes);
  giveToNobody(board.scratch(), HostileBoard::board(c.file));
  Environment environment;
  environment.directory = HostileBoard::kBoard;
  // The standard error too: the importer's problems are written there.
  environment.arguments = {"-c", "exec \"$0\" \"$@\" 2>&1", builtProgram(c.program)};
  environment.arguments.insert(environment.arguments.end(), c.arguments.begin(), c.arguments.end());
  Outcome outcome = board.scratch().run("/bin/sh", environment);

  for (const std::string& sequence : kObeyed)
    EXPECT_EQ(outcome.output.find(sequence), std::string::npos) << outcome.output;
  EXPECT_NE(outcome.output.find("\\x1b]52;c;cm0gLXJmIH4=\\x07"), std::string::npos) << outcome.output;
}

INSTANTIATE_TEST_SUITE_P(E2e, BoardText, testing::ValuesIn(kCases), caseName<TextCase>);

TEST(BoardTextOnShow, LeavesThePageItsColoursAndCursorMoves) {
  if (!test::runningAsRoot()) GTEST_SKIP() << test::kNeedsRoot;
  HostileBoard board;
  board.scratch().write(HostileBoard::board("JUL.DAT"), "B0704 Nathaniel Hawthorne" + kHostile + "\r\n");
  Environment environment;
  environment.arguments = {"--show"};
  Outcome outcome = board.run("almanac", environment);

  EXPECT_EQ(outcome.status, 0);
  EXPECT_NE(outcome.output.find("\x1b[2J\x1b[40m\x1b[1;1HBIRTHDAYS ON THIS DATE!"), std::string::npos);
  EXPECT_NE(outcome.output.find("\x1b[3;1H\x1b[33;40;1m Nathaniel Hawthorne\\x1b]52;"), std::string::npos)
      << outcome.output;
}

}  // namespace
}  // namespace almanac::e2e
