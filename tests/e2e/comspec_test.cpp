// A dated run with COMSPEC set: every command goes to the named interpreter
// as "/C" and the command text, the longest allowed being 124 bytes.
#include <gtest/gtest.h>

#include "support/almanac_setup.h"
#include "support/harness.h"
#include "support/named_case.h"
#include "support/expected_panel.h"

namespace almanac::e2e {
namespace {

// Runs the built almanac program with a shell script as its command interpreter and compares the
// script's log with the commands expected. Each case supplies the COMSPEC value and the compiler
// directory, the fixture lays out the board and the script, and the test checks output, status,
// log and the previous-name file. A last test sets the variable in lower case and expects the
// script not to be called.
const std::string kLog = "COMMANDS.LOG";
const std::string kWeekdayAndDelete = "/C|WEEKDAY.EXE\n/C|DEL OUT\\070394.*\n";
// Expected content of OUT/070394.ANS in the cases that get past the weekday command.
const std::string kMade = "070394\r\n";
// With "FXCOMP OUT\070494" after it, 124 bytes.
const std::string kLongestCompilerDirectory = "C:\\" + std::string(103, 'D') + "\\";

struct ComspecCase : NamedCase {
  std::string comspec;  // "@" stands for the scratch directory
  // Joined to "FXCOMP" with no separator, so a directory needs its own trailing backslash.
  std::string compilerDirectory;
  int status;
  std::string output;
  std::string log;
  // The interpreter deletes nothing, so the file that DEL would remove stays.
  std::optional<std::string> previousNameFile;
};

// The failure point decides the expected output: at 125 bytes the panel and two logged commands
// come before the error, while an interpreter that can't be started fails on the first command,
// before any panel.
const ComspecCase kComspecCases[] = {
    {{"HostPath"}, "@/record.sh", "C:\\FX\\", 0, test::panelAsFileBytes(),
     kWeekdayAndDelete + "/C|C:\\FX\\FXCOMP OUT\\070494\n", kMade},
    {{"DosPath"}, "RECORD.SH", "", 0, test::panelAsFileBytes(), kWeekdayAndDelete + "/C|FXCOMP OUT\\070494\n", kMade},
    {{"CommandOf124Bytes"}, "@/record.sh", kLongestCompilerDirectory, 0, test::panelAsFileBytes(),
     kWeekdayAndDelete + "/C|" + kLongestCompilerDirectory + "FXCOMP OUT\\070494\n", kMade},
    {{"CommandOf125Bytes"}, "@/record.sh", kLongestCompilerDirectory + "D", 255,
     test::panelAsFileBytes() + fatalText("Illegal function call"), kWeekdayAndDelete, kMade},
    {{"MissingInterpreter"}, "@/missing.sh", "", 255, fatalText("Illegal function call"), "", std::nullopt},
    {{"MissingDosInterpreter"}, "C:\\NOWHERE\\COMMAND.COM", "", 255, fatalText("Illegal function call"), "",
     std::nullopt},
    {{"InterpreterNotExecutable"}, "@/ALMANAC.CFG", "", 255, fatalText("Illegal function call"), "", std::nullopt},
};

/// record.sh: appends its two arguments to the log, one line a call.
void writeRecorder(const Scratch& scratch) {
  // Passing the command through %s keeps its backslashes literal, and the quotes around $2 keep
  // "DEL OUT\070394.*" one unexpanded field.
  scratch.writeProgram("record.sh", "#!/bin/sh\nprintf '%s|%s\\n' \"$1\" \"$2\" >> '" + scratch.hostPath(kLog) + "'\n");
}

class Comspec : public testing::TestWithParam<ComspecCase> {
 protected:
  void SetUp() override {
    Settings settings;
    settings.compilerDirectory = GetParam().compilerDirectory;
    layOutDatedRun(scratch_, settings);
    // The recorder only logs WEEKDAY.EXE, so the day number must already be there.
    scratch_.write("WEEKDAY.DAT", "1\r\n");
    writeRecorder(scratch_);
  }

  std::string comspec() const {
    std::string value = GetParam().comspec;
    // "@/record.sh" becomes the scratch path plus "/record.sh"; "RECORD.SH" passes unchanged.
    return value[0] == '@' ? scratch_.path() + value.substr(1) : value;
  }

  Scratch scratch_;
};

TEST_P(Comspec, HandsEachCommandToTheInterpreter) {
  Environment environment;
  environment.variables = {"COMSPEC=" + comspec()};
  Outcome outcome = scratch_.run(builtProgram("almanac"), environment);

  EXPECT_EQ(maskedLocation(outcome.output), GetParam().output);
  EXPECT_EQ(outcome.status, GetParam().status);
  // A missing log counts as empty, which the cases with no usable interpreter rely on.
  EXPECT_EQ(scratch_.read(kLog).value_or(""), GetParam().log);
  EXPECT_EQ(scratch_.read("OUT/070394.ANS"), GetParam().previousNameFile);
}

INSTANTIATE_TEST_SUITE_P(E2e, Comspec, testing::ValuesIn(kComspecCases), caseName<ComspecCase>);

TEST(ComspecName, IsMatchedInUpperCaseOnly) {
  Scratch scratch;
  layOutDatedRun(scratch);
  writeRecorder(scratch);
  Environment environment;
  environment.variables = {"comspec=" + scratch.hostPath("record.sh")};
  Outcome outcome = scratch.run(builtProgram("almanac"), environment);

  EXPECT_EQ(outcome.output, test::panelAsFileBytes());
  EXPECT_EQ(outcome.status, 0);
  // Stricter than an empty log: the recorder must never have created the file.
  EXPECT_EQ(scratch.read(kLog), std::nullopt);
  EXPECT_EQ(scratch.read("WEEKDAY.DAT"), "1\r\n");
}

}  // namespace
}  // namespace almanac::e2e
