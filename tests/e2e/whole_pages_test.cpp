// Every file a program writes reaches its name only whole: a fault in any
// file operation of a run, of almanac or of a helper it starts, leaves under
// each name what was there before or all that the run wrote, and no
// temporary file, and a failed flush ends its program with its failure; each
// file kept is flushed before it takes its name, and its directory once after
// the last; a power cut at any moment leaves each name whole.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <regex>
#include <set>

#include "support/almanac_setup.h"
#include "support/expected_panel.h"
#include "support/harness.h"
#include "support/named_case.h"
#include "support/power_cut.h"
#include "support/traced_run.h"

namespace almanac::e2e {
namespace {

namespace fs = std::filesystem;

using Files = std::map<std::string, std::string>;

constexpr const char* kFatal = " in module ALMANAC  at address ";

void layOutWithPages(const Scratch& scratch, const Settings& settings, const std::vector<std::string>& pages) {
  layOutDatedRun(scratch, settings);
  scratch.write("WEEKDAY.DAT", "3\r\n");
  for (const std::string& page : pages) scratch.write(page, "old\r\n");
}

/// A dated run of 4 July after the one of 3 July, whose pages are there.
void layOutDatedBoard(const Scratch& scratch) {
  layOutWithPages(scratch, {}, {"OUT/070394.TFX", "OUT/070394.CLR", "OUT/070394.ASC", "OUT/070394.SVG"});
}

/// A run under the fixed name PAGE, whose pages of the day before are there.
void layOutFixedBoard(const Scratch& scratch) {
  Settings settings;
  settings.baseName = "PAGE";
  layOutWithPages(scratch, settings, {"OUT/PAGE.TFX", "OUT/PAGE.CLR", "OUT/PAGE.ASC", "OUT/PAGE.SVG"});
}

/// The page script of a run of 4 July, and the picture of the day before.
void layOutPicture(const Scratch& scratch) {
  static const std::string script = [] {
    Scratch board;
    layOutFixedBoard(board);
    board.run(builtProgram("almanac"));
    return board.read("OUT/PAGE.TFX").value_or("");
  }();
  scratch.write("OUT/PAGE.TFX", script);
  scratch.write("OUT/PAGE.SVG", "old\r\n");
}

/// Three months of the importer there before.
void layOutImport(const Scratch& scratch) {
  scratch.write("in.cal", "07/04\tNathaniel Hawthorne, 1804\n01/01\tNew Year's Day\n");
  for (const char* month : {"OUT/JAN.DAT", "OUT/JUL.DAT", "OUT/DEC.DAT"}) scratch.write(month, "old\r\n");
}

/// The flushes of a clean run, with the programs it starts.
struct Flushes {
  int files = 0;
  int directories = 0;

  bool operator==(const Flushes&) const = default;
};

void PrintTo(const Flushes& flushes, std::ostream* out) {
  *out << flushes.files << " files, " << flushes.directories << " directories";
}

struct ProgramCase : NamedCase {
  const char* program;
  std::vector<std::string> arguments;
  void (*layOut)(const Scratch&);
  int failedStatus;
  /// What a file may also hold after a failed run: a file the run finished
  /// that a later step of it removes (the previous-name file).
  Files finished;
  /// Names a run may leave as they were even when it ends with 0: pages a
  /// delete that met the fault could not remove.
  std::set<std::string> mayStay;
  Flushes flushes;
};

// A dated run flushes WEEKDAY.DAT and its directory (weekday), YESTER.DAT
// and the three outputs, the board directory and the output directory
// (almanac), the picture and the output directory (fxcomp); the
// previous-name file, which the run deletes again, not at all.
const ProgramCase kPrograms[] = {
    {{"DatedRun"}, "almanac", {}, layOutDatedBoard, 255, {{"OUT/070394.ANS", "070394\r\n"}},
     {"OUT/070394.ANS", "OUT/070394.TFX", "OUT/070394.CLR", "OUT/070394.ASC", "OUT/070394.SVG"}, {6, 4}},
    {{"FixedName"}, "almanac", {}, layOutFixedBoard, 255, {}, {}, {5, 3}},
    {{"Weekday"}, "weekday", {}, layOutDatedBoard, 1, {}, {}, {1, 1}},
    {{"Picture"}, "fxcomp", {"OUT\\PAGE"}, layOutPicture, 1, {}, {}, {1, 1}},
    // Twelve month files and the copies that keep the three it replaces.
    {{"Import"}, "almanac-import", {"--birthdays", "in.cal", "--output", "OUT", "--force"}, layOutImport, 1, {}, {},
     {15, 1}},
};

/// What one program leaves, run with `options` for strace.
struct Traced {
  Outcome outcome;
  Files files;
};

Traced runTraced(const Scratch& scratch, const ProgramCase& c, const std::vector<std::string>& options) {
  Environment environment;
  environment.arguments = c.arguments;
  Outcome outcome = scratch.run(*kTools.strace, underStrace(environment, builtProgram(c.program), options));
  return {outcome, scratch.snapshot()};
}

class WholeFiles : public testing::TestWithParam<ProgramCase> {
 protected:
  void SetUp() override {
    if (!kTools.strace) GTEST_SKIP() << "needs strace";
    if (!kTools.faketimeLibrary) GTEST_SKIP() << "needs libfaketime";
  }

  /// A run that meets no fault, traced with the commands it starts when
  /// `withCommands`: its calls, what it left.
  Traced reference(bool withCommands, std::vector<SystemCall>& calls) {
    GetParam().layOut(board_);
    before_ = board_.snapshot();
    std::string log = logs_.hostPath("reference");
    std::vector<std::string> options{"-qq", "-y", "-o", log, "-e", "trace=%file,%desc,%process"};
    if (withCommands) options.push_back("-f");
    Traced traced = runTraced(board_, GetParam(), options);
    calls = systemCalls(log, board_.path());
    return traced;
  }

  Scratch board_;
  Scratch logs_;
  Files before_;
};

/// Whether `output` is a beginning of the start screen `expected`, then one
/// fatal line.
bool endsInOneFatalLine(const std::string& output, const std::string& expected) {
  std::size_t fatal = output.find(kFatal);
  if (fatal == std::string::npos || output.find(kFatal, fatal + 1) != std::string::npos) return false;
  std::size_t line = output.rfind("\r\n", fatal);
  return line != std::string::npos && expected.starts_with(output.substr(0, line)) && output.ends_with("\r\n") &&
         output.find("\r\n", fatal) == output.size() - 2;
}

/// What a program must make of an error one of its calls meets.
enum class Meeting {
  EitherWay,  // it fails, or goes on without what the call would have done
  GoesOn,     // the call is made again or not needed: as a clean run
  Fails,      // a flush: the program ends with the failure of the error
};

struct CallErrors {
  const char* call;
  std::vector<std::pair<const char*, Meeting>> errors;
};

/// The errors each call can meet; any other call meets EIO.
const CallErrors kCallErrors[] = {
    {"openat", {{"EACCES", Meeting::EitherWay}, {"ENOSPC", Meeting::EitherWay}, {"EIO", Meeting::EitherWay}}},
    {"read", {{"EIO", Meeting::EitherWay}, {"EINTR", Meeting::GoesOn}}},
    {"write", {{"EIO", Meeting::EitherWay}, {"ENOSPC", Meeting::EitherWay}, {"EINTR", Meeting::GoesOn}}},
    {"fsync", {{"EIO", Meeting::Fails}, {"ENOSPC", Meeting::Fails}}},
    {"close", {{"EIO", Meeting::EitherWay}, {"EINTR", Meeting::GoesOn}}},
    {"renameat", {{"EACCES", Meeting::EitherWay}, {"ENOSPC", Meeting::EitherWay}, {"EIO", Meeting::EitherWay}}},
    {"unlinkat", {{"EACCES", Meeting::EitherWay}, {"EIO", Meeting::EitherWay}}},
    {"newfstatat", {{"EACCES", Meeting::EitherWay}, {"EIO", Meeting::EitherWay}}},
    {"flock", {{"EINTR", Meeting::GoesOn}, {"ENOLCK", Meeting::GoesOn}}},
};

const std::vector<std::pair<const char*, Meeting>>& errorsOf(const std::string& call) {
  static const std::vector<std::pair<const char*, Meeting>> otherwise{{"EIO", Meeting::EitherWay}};
  for (const CallErrors& errors : kCallErrors)
    if (call == errors.call) return errors.errors;
  return otherwise;
}

/// The failure a program names for a flush that met `error`.
const char* failureOf(const std::string& error) { return error == "ENOSPC" ? "Disk full" : "Device I/O error"; }

/// One error put into one call of one program of a run.
struct Fault {
  SystemCall call;
  int ordinal;          // among the calls of its name in its program, from its start
  std::string helper;   // the helper program it is a call of; empty for the program started
  std::string error;
  Meeting meeting;
};

/// The faults for each call in `board` of the program `helper` (empty for
/// the program started) among `calls`.
void addFaults(const std::vector<SystemCall>& calls, const std::string& board, const std::string& helper,
               std::vector<Fault>& faults) {
  for (const SystemCall& call : calls) {
    if (call.process != calls.front().process || !isBelow(call.object, board)) continue;
    for (const auto& [error, meeting] : errorsOf(call.name))
      faults.push_back({call, call.ordinal, helper, error, meeting});
  }
}

/// What a run with a fault left.
struct Faulted {
  Traced run;
  std::string trace;         // the log of the program traced
  int faultedStatus = 0;     // the exit status of the program the fault was in
  std::string faultedError;  // a helper's standard error
};

std::string fileText(const std::string& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Programs named for the helpers that run the built helper under strace
/// with the fault the environment names, first on PATH. Made before any
/// run starts: a script still open for writing in this process, when another
/// thread starts a program, could not be started itself.
void layOutFaultingHelpers(const Scratch& helpers) {
  const std::string strace = "'" + *kTools.strace + "' -qq -E ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0";
  for (std::string helper : {"weekday", "fxcomp"}) {
    std::string program = "'" + builtProgram(helper) + "' \"$@\"";
    helpers.writeProgram("bin/" + helper, "#!/bin/sh\ncase \"$FAULT_PROGRAM\" in\n" + helper + ")\n  " + strace +
                                              " -o \"$FAULT_LOG\" -e trace=\"$FAULT_CALL\" -e "
                                              "inject=\"$FAULT_CALL:error=$FAULT_ERROR:when=$FAULT_WHEN\" " +
                                              program + " 2>\"$FAULT_LOG.error\"\n  echo $? >\"$FAULT_LOG.status\";;\n"
                                              "'')\n  exec " + strace + " -y -o \"$FAULT_LOG." + helper +
                                              "\" -e trace=%file,%desc,%process " + program + ";;\n*)\n  exec " +
                                              program + ";;\nesac\n");
  }
}

/// Runs the case with the fault: the program started under strace, or a
/// helper under strace by way of `helpers`.
Faulted runWithFault(const Scratch& board, const ProgramCase& c, const Fault& fault, const Scratch& helpers,
                     const std::string& log) {
  if (fault.helper.empty()) {
    Traced run = runTraced(board, c,
                           {"-qq", "-o", log, "-e", "trace=" + fault.call.name, "-e",
                            "inject=" + fault.call.name + ":error=" + fault.error + ":when=" + std::to_string(fault.ordinal)});
    return {run, fileText(log), run.outcome.status, ""};
  }
  Environment environment;
  environment.arguments = c.arguments;
  environment.pathDirectories = {helpers.hostPath("bin")};
  environment.variables = {"FAULT_PROGRAM=" + fault.helper, "FAULT_LOG=" + log, "FAULT_CALL=" + fault.call.name,
                           "FAULT_ERROR=" + fault.error, "FAULT_WHEN=" + std::to_string(fault.ordinal)};
  Traced run{board.run(builtProgram(c.program), environment), board.snapshot()};
  std::string ended = fileText(log + ".status");
  return {run, fileText(log), ended.empty() ? -1 : std::stoi(ended), fileText(log + ".error")};
}

TEST_P(WholeFiles, AFaultInAnyFileOperationLeavesTheBeforeOrTheAfter) {
  const ProgramCase& c = GetParam();
  std::vector<SystemCall> calls;
  // Each call of the program and of the helpers it starts, with each error
  // it can meet: one fault a run. A helper's calls are counted as they are
  // made under the program that puts the fault in.
  Traced after = reference(true, calls);
  ASSERT_EQ(after.outcome.status, 0) << after.outcome.output;
  std::vector<Fault> faults;
  addFaults(calls, board_.path(), "", faults);
  Scratch helpers, counted;
  layOutFaultingHelpers(helpers);
  if (std::string(c.program) == "almanac") {
    c.layOut(counted);
    Environment environment;
    environment.pathDirectories = {helpers.hostPath("bin")};
    environment.variables = {"FAULT_LOG=" + logs_.hostPath("helper")};
    ASSERT_EQ(counted.run(builtProgram(c.program), environment).status, 0);
    for (const char* helper : {"weekday", "fxcomp"})
      addFaults(systemCalls(logs_.hostPath("helper.") + helper, counted.path()), counted.path(), helper, faults);
  }
  ASSERT_FALSE(faults.empty());

  std::vector<std::string> problems(faults.size());
  std::atomic<int> injected{0};
  inParallel(faults.size(), [&](std::size_t index) {
    const Fault& fault = faults[index];
    Scratch board;
    c.layOut(board);
    Faulted faulted = runWithFault(board, c, fault, helpers, logs_.hostPath("fault" + std::to_string(index)));
    if (faulted.trace.find("(INJECTED)") != std::string::npos) ++injected;
    std::string& problem = problems[index];
    const Outcome& outcome = faulted.run.outcome;
    const Files& files = faulted.run.files;
    if (outcome.status != 0 && outcome.status != c.failedStatus) problem += " status " + std::to_string(outcome.status);
    // What the faulted program did: a helper's failure ends the helper alone.
    bool faultedFailed = faulted.faultedStatus != 0;
    if (fault.meeting == Meeting::GoesOn && faultedFailed)
      problem += " a call made again failed the program: " + std::to_string(faulted.faultedStatus);
    if (fault.meeting == Meeting::Fails) {
      std::string named = failureOf(fault.error);
      if (!faultedFailed) problem += " a failed flush passed unseen";
      bool almanac = fault.helper.empty() && std::string(c.program) == "almanac";
      if (almanac && outcome.output.find("\r\n" + named + " in module ALMANAC") == std::string::npos)
        problem += " no fatal " + named;
      if (!fault.helper.empty() && (faulted.faultedError + outcome.output).find(named) == std::string::npos)
        problem += " " + fault.helper + " does not say " + named;
    }
    if (std::string(c.program) == "almanac") {
      // A delete that cannot read the directory finds nothing, and says so.
      bool sameOutput = outcome.output == after.outcome.output ||
                        (!c.mayStay.empty() && outcome.output == after.outcome.output + "File not found\r\n");
      // A helper that failed has said why on the console.
      if (outcome.status == 0 && !sameOutput && !(faultedFailed && !fault.helper.empty())) problem += " another console";
      if (outcome.status != 0 && !endsInOneFatalLine(outcome.output, after.outcome.output))
        problem += " not one fatal line: " + outcome.output.substr(outcome.output.rfind("\r\n\r\n") + 2);
    }
    std::set<std::string> names;
    for (const Files* each : std::initializer_list<const Files*>{&before_, &after.files, &files})
      for (const auto& [name, bytes] : *each) names.insert(name);
    for (const std::string& name : names) {
      std::optional<std::string> was, is, done;
      if (before_.count(name)) was = before_.at(name);
      if (files.count(name)) is = files.at(name);
      if (after.files.count(name)) done = after.files.at(name);
      if (fs::path(name).filename().string().starts_with('.')) problem += " temporary " + name;
      else if (is != was && is != done && !(c.finished.count(name) && is == c.finished.at(name)))
        problem += " " + name + " holds " + is.value_or("nothing").substr(0, 40);
      else if (!faultedFailed && outcome.status == 0 && is != done && !c.mayStay.count(name))
        problem += " " + name + " is not as a run makes it";
    }
    if (!problem.empty())
      problem = (fault.helper.empty() ? c.program : fault.helper) + " " + fault.error + " " +
                fault.call.line.substr(0, 120) + ":" + problem;
  });
  for (const std::string& problem : problems)
    if (!problem.empty()) ADD_FAILURE() << problem;
  EXPECT_EQ(injected, static_cast<int>(faults.size())) << "not every fault met its call";
  std::cout << c.program << ": " << faults.size() << " faults injected, one a run\n";
}

const std::regex kRename(R"re(^(?:\d+ +)?renameat2?\((?:\d+|AT_FDCWD)<([^>]*)>, "([^"]*)", (?:\d+|AT_FDCWD)<([^>]*)>, "([^"]*)".* = 0$)re");

bool isFlush(const SystemCall& call) { return call.name == "fsync" || call.name == "fdatasync"; }

TEST_P(WholeFiles, EachKeptFileIsFlushedBeforeItsRenameAndEachDirectoryOnceAfterItsLast) {
  std::vector<SystemCall> calls;
  Traced traced = reference(true, calls);
  ASSERT_EQ(traced.outcome.status, 0) << traced.outcome.output;
  struct Renamed {
    int process;
    std::size_t at;
    std::string directory;
  };
  std::set<std::string> renamed;
  std::vector<Renamed> kept;
  for (std::size_t at = 0; at < calls.size(); ++at) {
    std::smatch match;
    if (!std::regex_search(calls[at].line, match, kRename)) continue;
    std::string directory = match[1], temporary = directory + "/" + std::string(match[2]);
    std::string target = std::string(match[3]) + "/" + std::string(match[4]);
    renamed.insert(target.substr(board_.path().size() + 1));
    bool removedLater = false;
    for (std::size_t i = at + 1; i < calls.size(); ++i)
      removedLater |= calls[i].name.starts_with("unlink") && calls[i].object == target;
    std::optional<std::size_t> lastWrite, flushed;
    int flushes = 0;
    for (std::size_t i = 0; i < at; ++i) {
      if (calls[i].object != temporary) continue;
      if (calls[i].name == "write") lastWrite = i;
      if (isFlush(calls[i])) flushed = i, ++flushes;
    }
    if (removedLater) {
      EXPECT_EQ(flushes, 0) << target << ", removed again, is flushed";
      continue;
    }
    EXPECT_TRUE(flushes == 1 && (!lastWrite || *flushed > *lastWrite)) << target << " not flushed once before its rename";
    kept.push_back({calls[at].process, at, directory});
  }
  // Each directory once by each program that put a kept file in it: after
  // its last rename there, before the program ends or starts another.
  std::map<std::pair<int, std::string>, std::size_t> lastRename;
  for (const Renamed& r : kept) lastRename[{r.process, r.directory}] = r.at;
  for (const auto& [where, at] : lastRename) {
    const auto& [process, directory] = where;
    std::vector<std::size_t> flushes;
    std::optional<std::size_t> started, ended;
    for (std::size_t i = 0; i < calls.size(); ++i) {
      if (calls[i].process != process) continue;
      if (isFlush(calls[i]) && calls[i].object == directory) flushes.push_back(i);
      if (i > at && startsProgram(calls[i]) && !started) started = i;
      ended = i;
    }
    std::size_t bound = started.value_or(*ended + 1);
    EXPECT_TRUE(flushes.size() == 1 && flushes[0] > at && flushes[0] < bound)
        << directory << " flushed " << flushes.size() << " times by process " << process
        << ", not once between its last rename and the program's end or next start";
  }
  // How many, of files and of directories, across the programs of the run.
  Flushes counted;
  for (const SystemCall& call : calls)
    if (isFlush(call)) ++(fs::is_directory(call.object) ? counted.directories : counted.files);
  EXPECT_EQ(counted, GetParam().flushes);
  // Every file the run writes is renamed into place: none is written in place.
  std::set<std::string> written;
  for (const auto& [name, bytes] : traced.files)
    if (!before_.count(name) || before_.at(name) != bytes) written.insert(name);
  for (const std::string& name : written) EXPECT_TRUE(renamed.count(name)) << name << " written in place";
  EXPECT_FALSE(written.empty());
}

TEST_P(WholeFiles, APowerCutAtAnyMomentLeavesEachNameWholeAndWhatAProgramFinishedOnTheDisk) {
  std::vector<SystemCall> calls;
  Traced traced = reference(true, calls);
  ASSERT_EQ(traced.outcome.status, 0) << traced.outcome.output;
  std::vector<std::string> findings = powerCutFindings(calls, board_.path(), before_, traced.files);
  for (std::size_t i = 0; i < findings.size() && i < 10; ++i) ADD_FAILURE() << findings[i];
  EXPECT_TRUE(findings.empty()) << findings.size() << " findings";
  // None is more than needed: without any one of them a power cut finds a
  // name torn or a finished file lost. (An empty file, which the importer
  // writes for a month without entries, has no bytes to lose.)
  auto written = [&calls](std::size_t before) {
    for (std::size_t i = 0; i < before; ++i)
      if (calls[i].name == "write" && calls[i].object == calls[before].object) return true;
    return fs::is_directory(calls[before].object);
  };
  int flushes = 0;
  for (std::size_t at = 0; at < calls.size(); ++at) {
    if (!isFlush(calls[at]) || !isBelow(calls[at].object, board_.path()) || !written(at)) continue;
    ++flushes;
    std::vector<SystemCall> without = calls;
    without.erase(without.begin() + static_cast<std::ptrdiff_t>(at));
    EXPECT_FALSE(powerCutFindings(without, board_.path(), before_, traced.files).empty())
        << "nothing needs " << calls[at].line;
  }
  EXPECT_GT(flushes, 0);
}

INSTANTIATE_TEST_SUITE_P(E2e, WholeFiles, testing::ValuesIn(kPrograms), caseName<ProgramCase>);

}  // namespace
}  // namespace almanac::e2e
