// Root's run in a board directory that another user may write: a named pipe
// that user plants where a program reads or writes never holds the program
// up. Otherwise the run, and every later run waiting for the directory lock,
// would never end.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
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

enum class OtherEnd {
  None,  // nobody has the pipe open: an open that waits never returns
  Held,  // the planting user holds both of its ends open
};

struct PipeCase : NamedCase {
  const char* program;  // almanac, weekday, fxcomp or almanac-import, with the arguments below
  const char* pipe;     // below the board directory
  OtherEnd otherEnd;
  int status;
  /// The end of the output: almanac's failure, fxcomp's words for the
  /// script; empty for a normal end (or the importer, which tells its
  /// standard error).
  const char* failure;
};

const PipeCase kPipeCases[] = {
    {{"PageScript"}, "almanac", "OUT/070494.TFX", OtherEnd::None, 255, "Path/File access error"},
    {{"ColourScreenFile"}, "almanac", "OUT/070494.CLR", OtherEnd::None, 255, "Path/File access error"},
    {{"PlainScreenFile"}, "almanac", "OUT/070494.ASC", OtherEnd::None, 255, "Path/File access error"},
    {{"PreviousNameFile"}, "almanac", "OUT/070394.ANS", OtherEnd::None, 255, "Path/File access error"},
    {{"LowerCaseName"}, "almanac", "OUT/070494.clr", OtherEnd::None, 255, "Path/File access error"},
    {{"ColourScreenFileRead"}, "almanac", "OUT/070494.CLR", OtherEnd::Held, 255, "Path/File access error"},
    {{"Configuration"}, "almanac", "ALMANAC.CFG", OtherEnd::None, 255, "Path/File access error"},
    {{"MonthFile"}, "almanac", "JUL.DAT", OtherEnd::None, 255, "Path/File access error"},
    {{"MonthFileWritten"}, "almanac", "JUL.DAT", OtherEnd::Held, 255, "Path/File access error"},
    {{"Yesterday"}, "almanac", "YESTER.DAT", OtherEnd::None, 255, "Path/File access error"},
    // Files put in place by a rename: the pipe is replaced, not opened.
    {{"WeekdayForAlmanac"}, "almanac", "WEEKDAY.DAT", OtherEnd::None, 0, ""},
    {{"WeekdayFile"}, "weekday", "WEEKDAY.DAT", OtherEnd::None, 0, ""},
    {{"Picture"}, "fxcomp", "OUT/PAGE.SVG", OtherEnd::None, 0, ""},
    {{"ImportedMonthFile"}, "almanac-import", "OUT/JUL.DAT", OtherEnd::None, 0, ""},
    {{"Script"}, "fxcomp", "OUT/PAGE.TFX", OtherEnd::None, 1, "Path/File access error"},
    {{"ScriptWritten"}, "fxcomp", "OUT/PAGE.TFX", OtherEnd::Held, 1, "Path/File access error"},
    {{"ImportInput"}, "almanac-import", "in.cal", OtherEnd::None, 1, ""},
};

std::vector<std::string> argumentsOf(const PipeCase& c) {
  std::string program = c.program;
  if (program == "fxcomp") return {"OUT\\PAGE"};
  if (program != "almanac-import") return {};
  return {"--birthdays", "in.cal", "--output", "OUT", "--force"};
}

/// Holds both ends of a pipe open, as a reader and a writer that never
/// read or write would.
class HeldPipe {
 public:
  explicit HeldPipe(const std::string& path) : fd_(open(path.c_str(), O_RDWR | O_NONBLOCK)) {}
  ~HeldPipe() {
    if (fd_ >= 0) close(fd_);
  }
  HeldPipe(const HeldPipe&) = delete;
  HeldPipe& operator=(const HeldPipe&) = delete;
  bool held() const { return fd_ >= 0; }

 private:
  int fd_;
};

class PlantedPipe : public test::RootOnly<testing::TestWithParam<PipeCase>> {};

TEST_P(PlantedPipe, NeverHoldsTheRunUp) {
  const PipeCase& c = GetParam();
  HostileBoard board;
  std::string program = c.program;
  if (program == "fxcomp") {
    Settings settings;
    settings.baseName = "PAGE";
    board.scratch().write(HostileBoard::board("ALMANAC.CFG"), configurationText(settings));
    ASSERT_EQ(board.run("almanac").status, 0);
  }
  if (program == "almanac-import") board.scratch().write(HostileBoard::board("in.cal"), "07/04\tNathaniel Hawthorne, 1804\n");
  fs::remove(board.hostPath(c.pipe));
  ASSERT_TRUE(runAsNobody({"/usr/bin/mkfifo", board.hostPath(c.pipe)}));
  std::optional<HeldPipe> held;
  if (c.otherEnd == OtherEnd::Held) {
    ASSERT_TRUE(held.emplace(board.hostPath(c.pipe)).held());
  }

  Environment environment;
  environment.arguments = argumentsOf(c);
  environment.timeLimit = std::chrono::seconds(20);
  Outcome outcome = board.run(program, environment);

  EXPECT_EQ(outcome.status, c.status) << outcome.output;
  std::string failure = c.failure;
  if (program == "almanac" && !failure.empty()) {
    EXPECT_TRUE(maskedLocation(outcome.output).ends_with(fatalText(failure))) << outcome.output;
  } else if (program == "almanac") {
    EXPECT_EQ(outcome.output, test::panelAsFileBytes());
  } else {
    EXPECT_NE(outcome.output.find(failure), std::string::npos) << outcome.output;
  }
}

INSTANTIATE_TEST_SUITE_P(E2e, PlantedPipe, testing::ValuesIn(kPipeCases), caseName<PipeCase>);

}  // namespace
}  // namespace almanac::e2e
