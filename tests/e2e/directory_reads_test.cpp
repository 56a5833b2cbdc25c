// A dated run, with the programs it starts, reads each directory once
// between the programs it starts, however the board's files name it, and
// asks for its working directory once: a program that reads a directory
// again for each name it looks up costs a scan every time.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/almanac_setup.h"
#include "support/harness.h"
#include "support/named_case.h"
#include "support/traced_run.h"

namespace almanac::e2e {
namespace {

namespace fs = std::filesystem;

struct BoardCase : NamedCase {
  /// The output directory as ALMANAC.CFG gives it; "@" stands for the DOS
  /// path of the board from the root.
  std::string outputDirectory;
  /// The host directory it names, below the board.
  std::string pages;
};

const BoardCase kBoards[] = {
    {{"OutputsBelowTheBoard"}, "OUT\\", "OUT"},
    {{"OutputsByADotStep"}, ".\\OUT\\", "OUT"},
    {{"OutputsFromTheRoot"}, "@\\OUT\\", "OUT"},
    {{"OutputsTwoLevelsDown"}, "OUT\\DAY\\PAGES\\", "OUT/DAY/PAGES"},
    {{"OutputsInTheBoard"}, "", ""},
    {{"OutputsInTheBoardFromTheRoot"}, "@\\", ""},
};

/// The run of one program in one process: from the start of the process or
/// its execve to the next execve or its end.
struct ProgramRun {
  int process;
  std::string program;  // empty before the process starts a program of its own
  int workingDirectoryAsked = 0;
  int programsStarted = 0;
  /// The directories read, by the programs started before each reading.
  std::map<std::pair<int, std::string>, int> listings;
  std::set<std::string> descriptorsRead;
};

const std::regex kDescriptorNumber(R"(^(?:\d+ +)?\w+\((\d+)<)");
const std::regex kExecutedPath(R"re(^(?:\d+ +)?execve\("([^"]*)")re");

std::string descriptorOf(const SystemCall& call) {
  std::smatch match;
  return std::regex_search(call.line, match, kDescriptorNumber) ? std::string(match[1]) : "";
}

/// What each program of the traced run `calls` read and asked. A directory
/// is read when a descriptor opened on it meets getdents64, however many
/// calls that takes; strace -y names the descriptor by the directory's path
/// from the root, so "OUT", "./OUT" and the path from the root are one.
std::vector<ProgramRun> programRuns(const std::vector<SystemCall>& calls) {
  std::vector<ProgramRun> runs;
  std::map<int, std::size_t> current;
  auto begin = [&](int process, std::string program) {
    current[process] = runs.size();
    runs.emplace_back().process = process;
    runs.back().program = std::move(program);
  };
  for (const SystemCall& call : calls) {
    if (!current.count(call.process)) begin(call.process, "");
    if (call.name == "execve" && call.line.find(" = -1 ") == std::string::npos) {
      std::smatch match;
      std::string path = std::regex_search(call.line, match, kExecutedPath) ? std::string(match[1]) : "?";
      begin(call.process, fs::path(path).filename().string());
      continue;
    }
    ProgramRun& run = runs[current[call.process]];
    if (call.name == "getcwd") ++run.workingDirectoryAsked;
    if (startsProgram(call)) ++run.programsStarted;
    if (call.name == "close") run.descriptorsRead.erase(descriptorOf(call));
    if (call.name == "getdents64" && run.descriptorsRead.insert(descriptorOf(call)).second)
      ++run.listings[{run.programsStarted, call.object}];
  }
  return runs;
}

std::string stretchOf(int programsStarted) {
  return programsStarted == 0 ? "before it starts a program"
                              : "after it has started " + std::to_string(programsStarted) + " program(s)";
}

class DirectoryReads : public testing::TestWithParam<BoardCase> {
 protected:
  void SetUp() override {
    if (!kTools.strace) GTEST_SKIP() << "needs strace";
    if (!kTools.faketimeLibrary) GTEST_SKIP() << "needs libfaketime";
    const BoardCase& c = GetParam();
    Settings settings;
    settings.outputDirectory = c.outputDirectory;
    if (settings.outputDirectory.starts_with('@')) settings.outputDirectory.replace(0, 1, dosPathOf(board_.path()));
    layOutDatedRun(board_, settings);
    if (!c.pages.empty()) board_.makeDirectory(c.pages);
    board_.write("WEEKDAY.DAT", "3\r\n");
    for (const char* extension : {"TFX", "CLR", "ASC", "SVG"}) board_.write(page("070394", extension), "old\r\n");
  }

  std::string page(const std::string& name, const std::string& extension) const {
    return (GetParam().pages.empty() ? "" : GetParam().pages + "/") + name + "." + extension;
  }

  Scratch board_;
  Scratch logs_;
};

TEST_P(DirectoryReads, EachProgramReadsADirectoryOnceBetweenTheProgramsItStartsAndAsksWhereItIsOnce) {
  std::string log = logs_.hostPath("trace");
  Outcome outcome = board_.run(*kTools.strace, underStrace({}, builtProgram("almanac"),
                                                           {"-f", "-qq", "-y", "-o", log, "-e",
                                                            "trace=getdents64,close,getcwd,%process"}));
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  // The run did its whole work where the case says: the page compiled from
  // today's script, the day before's pages removed.
  EXPECT_TRUE(board_.read(page("070494", "SVG")));
  EXPECT_FALSE(board_.read(page("070394", "TFX")));

  std::set<std::string> programs;
  int listings = 0;
  for (const ProgramRun& run : programRuns(systemCalls(log, board_.path()))) {
    std::string who = (run.program.empty() ? "a process" : run.program) + " (process " + std::to_string(run.process) + ")";
    programs.insert(run.program);
    EXPECT_LE(run.workingDirectoryAsked, 1) << who << " asks for its working directory " << run.workingDirectoryAsked
                                            << " times";
    for (const auto& [when, times] : run.listings) {
      listings += times;
      EXPECT_EQ(times, 1) << who << " reads " << when.second << " " << times << " times " << stretchOf(when.first);
    }
  }
  for (const char* program : {"almanac", "weekday", "fxcomp"})
    EXPECT_TRUE(programs.count(program)) << program << " did not run";
  EXPECT_GT(listings, 0);
}

INSTANTIATE_TEST_SUITE_P(E2e, DirectoryReads, testing::ValuesIn(kBoards), caseName<BoardCase>);

/// The directories above `directory`, up to the root, as the trust of a
/// program in it is looked at.
std::set<std::string> directoriesAbove(fs::path directory) {
  std::set<std::string> above;
  while (directory != directory.root_path()) above.insert(directory = directory.parent_path());
  return above;
}

TEST(E2eRunLooks, ARunWeighsNoRoomAndLooksAboveTheHelpersDirectoryOnce) {
  if (!kTools.strace) GTEST_SKIP() << "needs strace";
  if (!kTools.faketimeLibrary) GTEST_SKIP() << "needs libfaketime";
  Scratch board, logs;
  Settings settings;
  settings.outputDirectory = "";
  layOutDatedRun(board, settings);
  board.write("WEEKDAY.DAT", "3\r\n");
  std::string log = logs.hostPath("trace");
  Outcome outcome = board.run(*kTools.strace, underStrace({}, builtProgram("almanac"),
                                                          {"-f", "-qq", "-y", "-o", log, "-e",
                                                           "trace=statfs,fstatfs,newfstatat,%process"}));
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  ASSERT_TRUE(board.read("070494.SVG"));

  // weekday and fxcomp are found in one directory: the one almanac is in.
  std::set<std::string> above = directoriesAbove(fs::path(builtProgram("almanac")).parent_path());
  std::map<std::pair<int, std::string>, int> looks;
  int programs = 0;
  for (const SystemCall& call : systemCalls(log, board.path())) {
    EXPECT_TRUE(call.name != "statfs" && call.name != "fstatfs") << "a run weighs the room it writes in: " << call.line;
    if (startsProgram(call)) ++programs;
    if (call.name == "newfstatat" && above.count(call.object)) ++looks[{call.process, call.object}];
  }
  EXPECT_EQ(programs, 2) << "almanac starts weekday and fxcomp";
  EXPECT_FALSE(looks.empty());
  for (const auto& [where, times] : looks)
    EXPECT_EQ(times, 1) << "process " << where.first << " looks at " << where.second << " " << times << " times";
}

}  // namespace
}  // namespace almanac::e2e
