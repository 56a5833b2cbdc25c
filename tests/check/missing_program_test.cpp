#include "check/missing_program.h"

#include <gtest/gtest.h>

#include "support/fake_host.h"

namespace almanac {
namespace {

/// The command word that reaches `name` where the programs are installed.
std::string installedCommandWord(const std::string& name) {
  std::string word = kInstalledProgramsDirectory;
  for (char& c : word) c = c == '/' ? '\\' : c;
  return word + "\\" + name;
}

// The fix says where the program is when it is installed and PATH lacks its
// directory, to install it when it is not, and the record of its directory
// when ALMANAC.CFG names one.
TEST(MissingProgram, TheFixFitsWhereTheProgramIs) {
  struct Case {
    const char* commandWord;
    int directoryRecord;
    bool installed;
    std::string looked, fix;
  };
  const std::string installed = kInstalledProgramsDirectory;
  for (const Case& c :
       {Case{"WEEKDAY.EXE", 0, true, "not in /board/ nor on PATH (/usr/bin:/bin)",
             "fix: put " + installed + ", where weekday is installed, on the PATH a run is started with"},
        Case{"WEEKDAY.EXE", 0, false, "not in /board/ nor on PATH (/usr/bin:/bin)",
             "fix: install weekday, which comes with almanac, in " + installed + ", and put that on PATH"},
        Case{"BIN\\FXCOMP", 6, true, "not in /board/BIN/",
             "fix: put fxcomp in /board/BIN/, or empty record 6 of ALMANAC.CFG, for a run to look on PATH"}}) {
    test::FakeHost host;
    if (c.installed) host.addProgram(installedCommandWord("WEEKDAY"));
    std::string hostPath = std::string("/board/") + (c.directoryRecord ? "BIN/FXCOMP" : "WEEKDAY.EXE");
    Finding finding = missingProgramFinding(host, {"helper", c.commandWord, hostPath, "it goes on", c.directoryRecord});
    EXPECT_EQ(finding.what, c.looked) << c.commandWord;
    EXPECT_TRUE(finding.effect.ends_with("; " + c.fix)) << finding.effect;
  }
}

}  // namespace
}  // namespace almanac
