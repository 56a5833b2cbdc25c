// Files that operators edit by hand, holding what they should not. The run
// ends normally or with its own failure, passes the bytes of a month line
// through unchanged, never makes a text of a file a command of its own nor a
// path outside the output directory, and stays small whatever it is given.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string_view>

#include "support/almanac_setup.h"
#include "support/harness.h"
#include "support/traced_run.h"
#include "support/named_case.h"
#include "support/expected_panel.h"

namespace almanac::e2e {
namespace {

namespace fs = std::filesystem;

const std::string kOldName = "070394\r\n";
const std::string kNewName = "070494\r\n";
const std::string kLog = "COMMANDS.LOG";
/// Today's outputs by their names in the output directory.
const std::vector<std::string> kTodaysOutputs = [] {
  Settings settings;
  settings.outputDirectory = "";
  return outputsNamed("070494", settings);
}();

/// The run's output on the console: the title panel, then the message of the
/// failure that stopped it, if any.
std::string consoleOutput(const std::string& failure) {
  return test::panelAsFileBytes() + (failure.empty() ? "" : fatalText(failure));
}

// --- Hostile names in YESTER.DAT and ALMANAC.CFG --------------------------

struct NameCase : NamedCase {
  std::string yester;  // YESTER.DAT's first line; "@" stands for the scratch directory's DOS path
  Settings settings;
  std::string outputDirectory;  // the host directory the output directory names, below RUN
  std::string failure;          // the failure that stops the run; empty for a normal end
  std::string log;              // the commands the interpreter is given, "$1|$2" a line
  bool rewritesYester;          // or leaves it as it was
};

Settings withDirectories(const std::string& outputDirectory, const std::string& compilerDirectory) {
  Settings settings;
  settings.outputDirectory = outputDirectory;
  settings.compilerDirectory = compilerDirectory;
  return settings;
}

const std::string kWeekday = "/C|WEEKDAY.EXE\n";
const std::string kCompile = "/C|FXCOMP OUT\\070494\n";
// Only a name of six digits is one a dated run gave: any other makes no
// previous-name file and no delete, and the run goes on.
const NameCase kNameCases[] = {
    {{"YesterWithSemicolon"}, "x;touch PWNED", {}, "OUT", "", kWeekday + kCompile, true},
    {{"YesterWithSubstitution"}, "$(touch PWNED)", {}, "OUT", "", kWeekday + kCompile, true},
    {{"YesterWithBackquotes"}, "`touch PWNED`", {}, "OUT", "", kWeekday + kCompile, true},
    {{"YesterWithAmpersand"}, "X & touch PWNED", {}, "OUT", "", kWeekday + kCompile, true},
    {{"YesterWithShortSubstitution"}, "$(id)", {}, "OUT", "", kWeekday + kCompile, true},
    {{"YesterWithShortBackquotes"}, "`id`", {}, "OUT", "", kWeekday + kCompile, true},
    {{"YesterWithShortAmpersand"}, "X & ID", {}, "OUT", "", kWeekday + kCompile, true},
    {{"YesterIsParentDirectory"}, "..", {}, "OUT", "", kWeekday + kCompile, true},
    {{"YesterStepsUp"}, "..\\VICTIM", {}, "OUT", "", kWeekday + kCompile, true},
    {{"YesterWithOtherDrive"}, "D:X", {}, "OUT", "", kWeekday + kCompile, true},
    {{"YesterFromRoot"}, "C:\\X", {}, "OUT", "", kWeekday + kCompile, true},
    {{"YesterFromRootToAFileBesideTheRun"}, "@\\VICTIM", {}, "OUT", "", kWeekday + kCompile, true},
    {{"YesterIsStar"}, "*", {}, "OUT", "", kWeekday + kCompile, true},
    {{"YesterIsQuestionMarks"}, "????????", {}, "OUT", "", kWeekday + kCompile, true},
    {{"YesterOfTheLongestText"}, std::string(32767, 'V'), {}, "OUT", "", kWeekday + kCompile, true},
    {{"YesterBeyondTheLongestText"}, std::string(32768, 'V'), {}, "OUT", "Out of string space", kWeekday, false},
    {{"OutputDirectoryWithSubstitution"}, "070394", withDirectories("$(touch PWNED)\\", ""), "$(TOUCH .PWN", "",
     kWeekday + "/C|DEL $(touch PWNED)\\070394.*\n/C|FXCOMP $(touch PWNED)\\070494\n", true},
    {{"OutputDirectoryWithAmpersand"}, "070394", withDirectories("A&touch PWNED\\", ""), "A&TOUCH .PWN", "",
     kWeekday + "/C|DEL A&touch PWNED\\070394.*\n/C|FXCOMP A&touch PWNED\\070494\n", true},
    {{"MissingOutputDirectoryWithBackquotes"}, "070394", withDirectories("`touch PWNED`\\", ""), "OUT",
     "Path not found", kWeekday, false},
    {{"CompilerDirectoryWithSemicolon"}, "070394", withDirectories("OUT\\", "x;touch PWNED;"), "OUT", "",
     kWeekday + "/C|DEL OUT\\070394.*\n/C|x;touch PWNED;FXCOMP OUT\\070494\n", true},
    {{"CompilerDirectoryWithSubstitution"}, "070394", withDirectories("OUT\\", "$(touch PWNED)"), "OUT", "",
     kWeekday + "/C|DEL OUT\\070394.*\n/C|$(touch PWNED)FXCOMP OUT\\070494\n", true},
};

/// A dated run in RUN, with files beside it and in the output directory that
/// no run of it may remove.
class HostileName : public testing::TestWithParam<NameCase> {
 protected:
  void SetUp() override {
    const NameCase& hostile = GetParam();
    layOutDatedRun(scratch_, hostile.settings, "RUN");
    scratch_.makeDirectory("RUN/" + hostile.outputDirectory);
    yester_ = hostile.yester + "\r\n";
    if (yester_.starts_with("@")) yester_.replace(0, 1, dosPathOf(scratch_.path()));
    scratch_.write("RUN/YESTER.DAT", yester_);
    scratch_.write("RUN/WEEKDAY.DAT", "1\r\n");
    for (const std::string& name : {std::string("VICTIM.TXT"), std::string("X.ANS"), std::string("RUN/VICTIM.TXT"),
                                    std::string("RUN/X.TXT"), "RUN/" + hostile.outputDirectory + "/KEEP.TXT"})
      scratch_.write(name, "keep\r\n");
    scratch_.writeProgram("record.sh",
                          "#!/bin/sh\nprintf '%s|%s\\n' \"$1\" \"$2\" >> '" + scratch_.hostPath(kLog) + "'\n");
  }

  Outcome run(bool recorded) {
    Environment environment;
    environment.directory = "RUN";
    if (recorded) environment.variables = {"COMSPEC=" + scratch_.hostPath("record.sh")};
    return scratch_.run(builtProgram("almanac"), environment);
  }

  std::string outputDirectory() const { return "RUN/" + GetParam().outputDirectory + "/"; }
  std::string yesterAfter() const { return GetParam().rewritesYester ? kNewName : yester_; }

  /// Every file but today's outputs and the files the run and its commands
  /// rewrite as a matter of course.
  std::map<std::string, std::string> lastingFiles() const {
    std::map<std::string, std::string> files = scratch_.snapshot();
    for (const std::string& name : kTodaysOutputs) files.erase(outputDirectory() + name);
    for (const char* name : {"RUN/WEEKDAY.DAT", "RUN/YESTER.DAT", "RUN/YESTER.$$$", "RUN/OUT/070494.SVG"})
      files.erase(name);
    return files;
  }

  Scratch scratch_;
  std::string yester_;
};

TEST_P(HostileName, ReachesTheInterpreterOnlyAsOneArgument) {
  const NameCase& hostile = GetParam();
  Outcome outcome = run(true);

  EXPECT_EQ(maskedLocation(outcome.output), consoleOutput(hostile.failure));
  EXPECT_EQ(outcome.status, hostile.failure.empty() ? 0 : 255);
  EXPECT_EQ(scratch_.read(kLog).value_or(""), hostile.log);
  EXPECT_EQ(scratch_.read("RUN/YESTER.DAT"), yesterAfter());
  EXPECT_FALSE(scratch_.holdsName("PWNED"));
}

TEST_P(HostileName, RemovesNothingOutsideThePreviousRunsOutputs) {
  const NameCase& hostile = GetParam();
  auto before = lastingFiles();
  Outcome outcome = run(false);

  EXPECT_EQ(outcome.status, hostile.failure.empty() ? 0 : 255) << outcome.output;
  EXPECT_EQ(scratch_.read("RUN/YESTER.DAT"), yesterAfter());
  auto after = lastingFiles();
  for (const auto& [name, bytes] : before) EXPECT_EQ(after[name], bytes) << name;
  std::vector<std::string> madeOutside;
  for (const auto& file : after)
    if (!before.contains(file.first) && !file.first.starts_with(outputDirectory())) madeOutside.push_back(file.first);
  EXPECT_EQ(madeOutside, std::vector<std::string>{});
  EXPECT_FALSE(scratch_.holdsName("PWNED"));
}

INSTANTIATE_TEST_SUITE_P(E2e, HostileName, testing::ValuesIn(kNameCases), caseName<NameCase>);

// --- Hostile month lines ----------------------------------------------------

constexpr const char* kMarker = "<entry>";

/// JUL.DAT with one birthday for today, whose text follows its key.
std::string julyWithBirthday(const std::string& text) {
  return "B0703 Yesterday\r\nB0704" + text + "\r\nE0704 Event\r\n";
}

std::map<std::string, std::string> todaysOutputs(const Scratch& scratch) {
  std::map<std::string, std::string> outputs;
  for (const std::string& name : kTodaysOutputs) outputs[name] = scratch.read("OUT/" + name).value_or("(missing)");
  return outputs;
}

struct MonthRun {
  Outcome outcome;
  std::map<std::string, std::string> outputs;
};

MonthRun runWithJuly(const std::string& july) {
  Scratch scratch;
  layOutDatedRun(scratch);
  scratch.write("JUL.DAT", july);
  Outcome outcome = scratch.run(builtProgram("almanac"));
  return {outcome, todaysOutputs(scratch)};
}

/// The outputs of a birthday of the text `entry`: those of the marker's, with
/// the entry in its place.
std::map<std::string, std::string> outputsWithEntry(const std::string& entry) {
  static const MonthRun marked = runWithJuly(julyWithBirthday(kMarker));
  std::map<std::string, std::string> outputs = marked.outputs;
  for (auto& [name, bytes] : outputs) {
    std::size_t at = bytes.find(kMarker);
    if (at != std::string::npos) bytes.replace(at, std::string(kMarker).size(), entry);
  }
  return outputs;
}

std::string bytesFrom(int first, int last, const std::string& without = "") {
  std::string bytes;
  for (int c = first; c <= last; ++c)
    if (without.find(static_cast<char>(c)) == std::string::npos) bytes += static_cast<char>(c);
  return bytes;
}

/// `text` with a byte 0 after every `every` bytes.
std::string withNuls(const std::string& text, std::size_t every) {
  std::string spoilt;
  for (std::size_t i = 0; i < text.size(); ++i) {
    spoilt += text[i];
    if (i % every == 0) spoilt += '\0';
  }
  return spoilt;
}

struct LineCase : NamedCase {
  std::string text;   // after the key B0704, as it stands in the file
  std::string entry;  // the entry text as it reaches the outputs
};

const std::string kLongestText(32767 - 5, 'L');

const LineCase kLineCases[] = {
    {{"EscapeSequences"}, " \x1b[2J\x1b[5;31mBlink\x1b[0m\x1b]0;Title\x07\x1b[1;1H",
     " \x1b[2J\x1b[5;31mBlink\x1b[0m\x1b]0;Title\x07\x1b[1;1H"},
    {{"ControlBytes"}, bytesFrom(1, 31, "\r\x1a") + "\x7f", bytesFrom(1, 31, "\r\x1a") + "\x7f"},
    {{"NulBytes"}, std::string(" a\0b\0\0c\0", 8), " abc"},
    {{"BytesFrom128To255"}, bytesFrom(128, 255), bytesFrom(128, 255)},
    {{"LongestLine"}, kLongestText, kLongestText},
    {{"LongestLineWithNuls"}, withNuls(kLongestText, 7), kLongestText},
};

class HostileLine : public testing::TestWithParam<LineCase> {};

TEST_P(HostileLine, LandsInTheOutputsUnchanged) {
  MonthRun run = runWithJuly(julyWithBirthday(GetParam().text));

  EXPECT_EQ(run.outcome.output, consoleOutput(""));
  EXPECT_EQ(run.outcome.status, 0);
  EXPECT_EQ(run.outputs, outputsWithEntry(GetParam().entry));
}

INSTANTIATE_TEST_SUITE_P(E2e, HostileLine, testing::ValuesIn(kLineCases), caseName<LineCase>);

/// `line` repeated to at least `size` bytes, a piece at a time.
template <typename Write>
void repeatLine(const std::string& line, std::size_t size, Write write) {
  std::string piece;
  while (piece.size() < std::min<std::size_t>(size, 1u << 16)) piece += line;
  for (std::size_t written = 0; written < size; written += piece.size())
    if (!write(piece)) return;
}

struct HugeCase : NamedCase {
  std::string line;
  std::size_t size;
};

const HugeCase kHugeCases[] = {
    {{"LineBeyondTheLongestText"}, "B0704" + std::string(32763, 'L') + "\r\n", 32770},
    {{"HundredMegabytesOfLines"}, "E0703 " + std::string(56, 'H') + "\r\n", 100u << 20},
    {{"HundredMegabytesInOneLine"}, std::string(64, 'H'), 100u << 20},
};

class HugeMonthFile : public testing::TestWithParam<HugeCase> {
 protected:
  void SetUp() override { layOutDatedRun(scratch_); }

  void expectStoppedBeforeTheOutputs(const Outcome& outcome) const {
    EXPECT_EQ(maskedLocation(outcome.output), consoleOutput("Out of string space"));
    EXPECT_EQ(outcome.status, 255);
    EXPECT_EQ(scratch_.read("YESTER.DAT"), kOldName);
    for (const auto& [name, bytes] : todaysOutputs(scratch_)) EXPECT_EQ(bytes, "(missing)") << name;
  }

  void writeHugeJuly() const {
    std::ofstream july(scratch_.hostPath("JUL.DAT"), std::ios::binary | std::ios::trunc);
    repeatLine(GetParam().line, GetParam().size, [&](const std::string& piece) { return bool(july << piece); });
    ASSERT_TRUE(july.flush());
  }

  Scratch scratch_;
};

TEST_P(HugeMonthFile, StopsTheRunInLittleMemory) {
  // The same run without a month file stops at the same step.
  Scratch withoutJuly;
  layOutDatedRun(withoutJuly);
  fs::remove(withoutJuly.hostPath("JUL.DAT"));
  long basePeak = withoutJuly.run(builtProgram("almanac")).peakKiB;
  writeHugeJuly();

  Outcome outcome = scratch_.run(builtProgram("almanac"));

  expectStoppedBeforeTheOutputs(outcome);
  // Beyond what the program itself takes, sanitizers and all.
  EXPECT_LT(outcome.peakKiB, basePeak + 16 * 1024);
}

TEST_P(HugeMonthFile, IsReadOnlyAsFarAsTheTextStoreHoldsIt) {
  if (!kTools.strace) GTEST_SKIP() << "needs strace";
  writeHugeJuly();
  Scratch logs;
  std::string log = logs.hostPath("trace");

  Outcome outcome = scratch_.run(
      *kTools.strace, underStrace({}, builtProgram("almanac"), {"-qq", "-y", "-s", "0", "-o", log, "-e", "trace=read"}));

  expectStoppedBeforeTheOutputs(outcome);
  std::size_t taken = 0;
  for (const SystemCall& call : systemCalls(log, scratch_.path()))
    if (call.object == scratch_.hostPath("JUL.DAT"))
      taken += std::stoul(call.line.substr(call.line.rfind(" = ") + 3));
  EXPECT_GT(taken, 0u);
  EXPECT_LT(taken, 1u << 20);
}

INSTANTIATE_TEST_SUITE_P(E2e, HugeMonthFile, testing::ValuesIn(kHugeCases), caseName<HugeCase>);

}  // namespace
}  // namespace almanac::e2e
