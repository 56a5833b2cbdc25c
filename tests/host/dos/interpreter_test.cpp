// The layer's own interpreter, in-process: DEL with DOS wildcards, and
// programs found by their DOS names, without a shell.
#include "host/dos/interpreter.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "support/almanac_setup.h"
#include "support/harness.h"
#include "support/named_case.h"
#include "support/in_scratch_directory.h"
#include "support/root_only.h"

namespace almanac {
namespace {

using e2e::caseName;
using e2e::kBadCommand;
using e2e::NamedCase;
using e2e::Scratch;
namespace fs = std::filesystem;

/// Runs commands in a scratch directory of its own, with a second one on
/// PATH before the system's directories.
class InterpreterTest : public test::InScratchDirectory {
 protected:
  void SetUp() override {
    // The base sets up first. The scratch directory leads PATH so its programs win over the
    // system's, and the system's directories stay on it so that a `touch` wrongly run from a
    // command would be found and leave its PWNED behind.
    InScratchDirectory::SetUp();
    const char* path = std::getenv("PATH");
    // Copied into a string at once, because the pointer from getenv may not outlive the setenv
    // below.
    savedPath_ = path ? path : "";
    setenv("PATH", (onPath_.path() + ":/usr/bin:/bin").c_str(), 1);
  }

  void TearDown() override {
    // PATH belongs to the whole process, so it is put back before later tests run.
    setenv("PATH", savedPath_.c_str(), 1);
    InScratchDirectory::TearDown();
  }

  /// What the command wrote on the console.
  std::string interpret(const std::string& command) {
    std::string said;
    // Output may come in several pieces, so each is appended. The lambda refers to a local and is
    // good only during this call.
    interpretCommand(command, [&said](std::string_view bytes) { said += bytes; });
    return said;
  }

  // Apart from the directory the commands run in, so what is written here doesn't show in
  // scratch_'s tree.
  Scratch onPath_;

 private:
  std::string savedPath_;
};

// `files` are created before the command runs; `left` is the whole tree expected afterwards, with
// directories ending in a slash. `left` must stand in the order tree() gives, since the two
// vectors are compared element by element.
struct DelCase : NamedCase {
  const char* command;
  std::vector<std::string> files;
  std::vector<std::string> left;
  std::string said;
};

// "*.*" reaches only files that have a DOS form. LongerName has one, LONGERNA.ME, and goes;
// verylongname.text has too many characters before its dot and a.b.c has two dots, so both stay. A
// "?" also matches nothing at all, which is why 07039.ANS goes with 07039?.ANS.
const DelCase kDelCases[] = {
    {{"EveryExtensionOfOneName"},
     "DEL OUT\\070394.*",
     {"OUT/070394.ANS", "OUT/070394.clr", "OUT/070394.Tfx", "OUT/070394", "OUT/070294.ANS", "OUT/0703941.ANS",
      "OUT/070394X.ANS", "070394.ANS"},
     {"070394.ANS", "OUT/", "OUT/070294.ANS", "OUT/0703941.ANS", "OUT/070394X.ANS"},
     ""},
    {{"HostNamesInAnyCase"},
     "del out\\*.ans",
     {"Out/a.ans", "Out/B.ANS", "Out/Cc.Ans", "Out/c.txt"},
     {"Out/", "Out/c.txt"},
     ""},
    {{"QuestionMarkIsOneCharacterOrNone"},
     "DEL OUT\\07039?.ANS",
     {"OUT/070394.ANS", "OUT/070395.ANS", "OUT/07039.ANS", "OUT/0703941.ANS", "OUT/070394.CLR"},
     {"OUT/", "OUT/070394.CLR", "OUT/0703941.ANS"},
     ""},
    {{"OnlyFilesWithAnEightThreeForm"},
     "DEL *.*",
     {"a.txt", "LongerName", "SUB/b.txt", "verylongname.text", "a.b.c"},
     {"SUB/", "SUB/b.txt", "a.b.c", "verylongname.text"},
     ""},
    {{"ExtensionCutToThree"}, "DEL X.ANSI", {"x.ans", "x.asc"}, {"x.asc"}, ""},
    {{"NothingMatches"}, "DEL OUT\\070394.*", {"OUT/070294.ANS"}, {"OUT/", "OUT/070294.ANS"}, "File not found\r\n"},
    {{"NoSuchDirectory"}, "DEL NOWHERE\\*.*", {"a.txt"}, {"a.txt"}, "File not found\r\n"},
    {{"WildcardInADirectory"}, "DEL O*\\A.TXT", {"OUT/a.txt"}, {"OUT/", "OUT/a.txt"}, "File not found\r\n"},
    {{"NoPattern"}, "DEL", {"a.txt"}, {"a.txt"}, "Required parameter missing\r\n"},
    {{"BlanksOnly"}, "DEL   ", {"a.txt"}, {"a.txt"}, "Required parameter missing\r\n"},
    {{"TwoPatterns"}, "DEL a.txt b.txt", {"a.txt", "b.txt"}, {"a.txt", "b.txt"}, "Too many parameters\r\n"},
};

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class Del : public InterpreterTest, public testing::WithParamInterface<DelCase> {};

TEST_P(Del, RemovesTheFilesThePatternNames) {
  for (const std::string& file : GetParam().files) scratch_.write(file, "x\r\n");
  EXPECT_EQ(interpret(GetParam().command), GetParam().said);
  // Comparing the whole tree catches a file wrongly deleted as well as one wrongly kept.
  EXPECT_EQ(scratch_.tree(), GetParam().left);
}

INSTANTIATE_TEST_SUITE_P(Interpreter, Del, testing::ValuesIn(kDelCases), caseName<DelCase>);

TEST_F(InterpreterTest, DelRemovesNothingThroughAnotherUsersLinkToADirectory) {
  // Giving the link to another user takes root's rights.
  if (!test::runningAsRoot()) GTEST_SKIP() << test::kNeedsRoot;
  scratch_.write("ELSEWHERE/070394.CLR", "x\r\n");
  fs::create_directory_symlink("ELSEWHERE", scratch_.hostPath("OUT"));
  // lchown changes the owner of the link itself; chown would follow it and change ELSEWHERE
  // instead.
  ASSERT_EQ(lchown(scratch_.hostPath("OUT").c_str(), getpwnam("nobody")->pw_uid, getpwnam("nobody")->pw_gid), 0);
  // The refusal looks to the user just like a pattern that matches nothing, and the file behind
  // the link must still be there.
  EXPECT_EQ(interpret("DEL OUT\\070394.*"), "File not found\r\n");
  EXPECT_EQ(scratch_.read("ELSEWHERE/070394.CLR"), "x\r\n");
  ASSERT_EQ(lchown(scratch_.hostPath("OUT").c_str(), 0, 0), 0);  // root's own link is followed
  EXPECT_EQ(interpret("DEL OUT\\070394.*"), "");
  EXPECT_EQ(scratch_.read("ELSEWHERE/070394.CLR"), std::nullopt);
}

// Recorder notes its own run, NotExecutable has the same text but is written as a plain file, and
// WithoutInterpreterLine is a program lacking the "#!" line.
enum class Kind { Recorder, NotExecutable, WithoutInterpreterLine };

struct ProgramFile {
  std::string name;
  // Recorder is the default so that a table row needs only the name.
  Kind kind = Kind::Recorder;
};

// `here` goes into the directory the command runs in, `onPath` into the one on PATH. An empty
// `ran` means that no recorder may have run.
struct LookupCase : NamedCase {
  const char* command;
  std::vector<ProgramFile> here;
  std::vector<ProgramFile> onPath;
  std::string ran;  // the programs' own record of what ran
  std::string said;
};

// The current directory comes before PATH, and FXCOMP.COM before FXCOMP.EXE. A command naming a
// directory is looked up there alone: BIN\WEEKDAY.EXE fails though weekday exists both here and on
// PATH. WEEKDAY.EXE may find a host file called weekday, but FXCOMP.DAT doesn't find fxcomp. Shell
// characters stay text, either in the arguments or as part of a command word that names no
// program.
const LookupCase kLookupCases[] = {
    {{"DosNameHereBeforePath"}, "FXCOMP OUT\\070494", {{"FXCOMP.EXE"}}, {{"fxcomp"}}, "here/FXCOMP.EXE OUT\\070494\n",
     ""},
    {{"HostNameHereBeforePath"}, "FXCOMP OUT\\070494", {{"fxcomp"}}, {{"fxcomp"}}, "here/fxcomp OUT\\070494\n", ""},
    {{"OnPath"}, "FXCOMP OUT\\070494", {}, {{"fxcomp"}}, "path/fxcomp OUT\\070494\n", ""},
    {{"ExeFindsHostName"}, "WEEKDAY.EXE", {{"weekday"}}, {}, "here/weekday\n", ""},
    {{"DosNameInAnyCase"}, "WEEKDAY.EXE", {{"Weekday.Exe"}}, {}, "here/Weekday.Exe\n", ""},
    {{"OnPathInAnyCaseFirstInByteOrder"}, "WEEKDAY.EXE", {}, {{"weekday.exe"}, {"Weekday.Exe"}, {"fxcomp"}},
     "path/Weekday.Exe\n", ""},
    {{"OnPathByteEqualBeforeOtherCases"}, "WEEKDAY.EXE", {}, {{"Weekday.Exe"}, {"WEEKDAY.EXE"}}, "path/WEEKDAY.EXE\n",
     ""},
    {{"ComBeforeExe"}, "FXCOMP", {{"FXCOMP.EXE"}, {"FXCOMP.COM"}}, {}, "here/FXCOMP.COM\n", ""},
    {{"BatWhenNoOther"}, "fxcomp", {{"fxcomp.bat"}}, {}, "here/fxcomp.bat\n", ""},
    {{"NotExecutablePassedOver"}, "FXCOMP", {{"fxcomp", Kind::NotExecutable}}, {{"fxcomp"}}, "path/fxcomp\n", ""},
    {{"ArgumentsSplitAtBlanks"}, "  FXCOMP  a   b ", {{"fxcomp"}}, {}, "here/fxcomp a b\n", ""},
    {{"DirectoryAlone"}, "BIN\\FXCOMP X", {{"FXCOMP.EXE"}, {"bin/fxcomp"}}, {{"fxcomp"}}, "here/bin/fxcomp X\n", ""},
    {{"NotInTheNamedDirectory"}, "BIN\\WEEKDAY.EXE", {{"weekday"}, {"bin/other"}}, {{"weekday"}}, "", kBadCommand},
    {{"Missing"}, "NOSUCH", {{"fxcomp"}}, {{"fxcomp"}}, "", kBadCommand},
    {{"OtherExtensionNeedsItsDosName"}, "FXCOMP.DAT", {{"fxcomp"}}, {}, "", kBadCommand},
    {{"SemicolonIsText"}, "FXCOMP a;touch PWNED", {{"fxcomp"}}, {}, "here/fxcomp a;touch PWNED\n", ""},
    {{"AmpersandsAreText"}, "FXCOMP x && touch PWNED", {{"fxcomp"}}, {}, "here/fxcomp x && touch PWNED\n", ""},
    {{"SubstitutionIsText"}, "FXCOMP $(touch PWNED)", {{"fxcomp"}}, {}, "here/fxcomp $(touch PWNED)\n", ""},
    {{"BackquotesAreText"}, "FXCOMP `touch PWNED`", {{"fxcomp"}}, {}, "here/fxcomp `touch PWNED`\n", ""},
    {{"SemicolonInTheCommandWord"}, "x;touch PWNED", {}, {}, "", kBadCommand},
    {{"SubstitutionAsTheCommandWord"}, "$(touch PWNED)", {}, {}, "", kBadCommand},
    {{"BackquotesAsTheCommandWord"}, "`touch PWNED`", {}, {}, "", kBadCommand},
    {{"PipeInTheCommandWord"}, "FXCOMP|touch PWNED", {{"fxcomp"}}, {}, "", kBadCommand},
    {{"ProgramWithoutInterpreterLine"}, "FXCOMP", {{"FXCOMP.EXE", Kind::WithoutInterpreterLine}}, {{"fxcomp"}}, "",
     kBadCommand},
};

class Lookup : public InterpreterTest, public testing::WithParamInterface<LookupCase> {
 protected:
  void place(const Scratch& directory, const std::string& tag, const ProgramFile& program) {
    // The script appends one line: its tag and name, then each argument after a blank. "  FXCOMP
    // a   b " thus records "here/fxcomp a b". Tag, name and log path stand in single quotes in the
    // script, so none of them may contain one.
    std::string record = "#!/bin/sh\n{ printf '%s' '" + tag + "/" + program.name +
                         "'; for a; do printf ' %s' \"$a\"; done; printf '\\n'; } >> '" + log() + "'\n";
    if (program.kind == Kind::Recorder) directory.writeProgram(program.name, record);
    if (program.kind == Kind::NotExecutable) directory.write(program.name, record);
    // The system refuses to execute such a text itself, while a shell would step in and run it,
    // leaving PWNED. The file also ends the search: the fxcomp on PATH is not tried after it.
    if (program.kind == Kind::WithoutInterpreterLine) directory.writeProgram(program.name, "touch PWNED\n");
  }

  // Kept outside scratch_, whose tree must come out of the run unchanged.
  std::string log() const { return onPath_.hostPath("RAN.LOG"); }
};

TEST_P(Lookup, RunsTheProgramTheCommandNames) {
  for (const ProgramFile& program : GetParam().here) place(scratch_, "here", program);
  for (const ProgramFile& program : GetParam().onPath) place(onPath_, "path", program);
  // Taken after the programs are placed, so that only what the command itself does can make a
  // difference.
  std::vector<std::string> before = scratch_.tree();

  EXPECT_EQ(interpret(GetParam().command), GetParam().said);
  // No log at all reads as an empty record, the same as `ran` for the cases where nothing runs.
  EXPECT_EQ(onPath_.read("RAN.LOG").value_or(""), GetParam().ran);
  // A PWNED made in the command's own directory shows up here; the check below covers the
  // directory on PATH.
  EXPECT_EQ(scratch_.tree(), before);
  EXPECT_FALSE(onPath_.holdsName("PWNED"));
}

INSTANTIATE_TEST_SUITE_P(Interpreter, Lookup, testing::ValuesIn(kLookupCases), caseName<LookupCase>);

}  // namespace
}  // namespace almanac
