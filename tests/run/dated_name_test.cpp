/*
 * Runs the whole program against an in-memory host with the base name "Today", which makes the
 * outputs carry the date as month, day and two-digit year. The fixture lays out input files and
 * yesterday's pages, and its command handler removes files when the run issues a DEL. The tests
 * then compare exit code, commands, screen output and files left behind. They pin one order of
 * steps: today's name goes into YESTER.DAT before the previous day's outputs are deleted, and the
 * page is compiled last. The parameterised suites cover base names that are not dated, previous
 * names that must not reach a DEL, and failures along the way.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "support/almanac_setup.h"
#include "support/fake_host.h"
#include "support/expected_panel.h"
#include "support/named_case.h"
#include "run/run.h"

namespace almanac::test {
namespace {

const std::string kWeekday = "WEEKDAY.EXE";
const std::string kCompile = "C:\\HOST\\FXCOMP OUT\\070494";

// Gives the paths alone, for checks where the contents do not matter. The result is a separate
// set, so a caller may remove files from the host while looping over it.
std::set<std::string> pathsOf(const std::map<std::string, std::string>& files) {
  std::set<std::string> paths;
  for (const auto& [path, bytes] : files) paths.insert(path);
  return paths;
}

// Fixture for runs under a dated name. A test changes config_ first and lays out afterwards,
// because the run reads the configuration from the file that the layout writes.
class DatedName : public ::testing::Test {
 protected:
  DatedName() {
    // The spelling matters: "today" and "TODAY" are ordinary base names, as the OrdinaryName tests
    // below show.
    config_.baseName = "Today";
    // Without this handler a DEL would only be recorded and yesterday's files would stay.
    // Capturing this is sound because host_ is a member and does not outlive the fixture.
    host_.onCommand([this](const std::string& command) { deleteAsTheInterpreterWould(command); });
  }

  void layOut() {
    layOutRun(host_, config_, "B0704 Someone\r\n");
    // Yesterday's pages of the sample board, wherever this test's configuration puts today's.
    for (const std::string& path : outputPathsOf(sampleConfiguration(), "070394"))
      host_.setFile(inWork(path), "yesterday's page\r\n");
  }

  // "DEL OUT\NAME.*" removes every file of that name in OUT.
  void deleteAsTheInterpreterWould(const std::string& command) {
    if (!command.starts_with("DEL OUT\\") || !command.ends_with(".*")) return;
    // Drops "DEL " in front and the "*" at the end but keeps the dot: "DEL OUT\070394.*" has 16
    // characters, and the 11 taken from position 4 are "OUT\070394.". The dot keeps a longer name
    // such as 0703945.CLR from matching.
    std::string prefix = inWork(command.substr(4, command.size() - 5));
    for (const std::string& path : pathsOf(host_.files()))
      if (path.starts_with(prefix)) host_.removeFile(path);
  }

  // The complete set of paths expected after a successful run. Comparing against it also catches
  // leftovers, such as the previous day's .ANS file or the temporary YESTER.$$$.
  std::set<std::string> todaysFiles(const std::string& name) const {
    std::set<std::string> files{inWork("ALMANAC.CFG"), inWork("JUL.DAT"), inWork("WEEKDAY.DAT"), inWork("YESTER.DAT")};
    for (const std::string& path : outputPathsOf(config_, name)) files.insert(inWork(path));
    return files;
  }

  // A missing file gives "(none)", which cannot be mistaken for an empty one or for a remembered
  // name.
  std::string yester() const { return host_.file(inWork("YESTER.DAT")).value_or("(none)"); }

  FakeHost host_;
  Configuration config_ = sampleConfiguration();
};

TEST_F(DatedName, RemembersTodayAndRemovesYesterdaysOutputs) {
  layOut();
  std::optional<std::string> previousNameFile, yesterAtDelete;
  // Looks at the files at the moment of the DEL, since the .ANS file is gone once the command has
  // run. The handler then does the delete itself, so that the final set of files can be checked
  // too.
  host_.onCommand([&](const std::string& command) {
    if (command.starts_with("DEL")) {
      previousNameFile = host_.file(inWork("OUT\\070394.ANS"));
      yesterAtDelete = host_.file(inWork("YESTER.DAT"));
    }
    deleteAsTheInterpreterWould(command);
  });
  ASSERT_EQ(runAlmanac(host_), 0) << host_.output();
  EXPECT_EQ(host_.commands(), (std::vector<std::string>{kWeekday, "DEL OUT\\070394.*", kCompile}));
  EXPECT_EQ(previousNameFile, "070394\r\n");
  // Today's name is already stored when the delete starts, so a run that stops at the delete has
  // still remembered today.
  EXPECT_EQ(yesterAtDelete, "070494\r\n");
  EXPECT_EQ(yester(), "070494\r\n");
  EXPECT_EQ(pathsOf(host_.files()), todaysFiles("070494"));
  EXPECT_NE(host_.file(inWork("OUT\\070494.ASC")).value_or("").find(" Someone\r\n"), std::string::npos);
}

TEST_F(DatedName, OnNewYearsDayTwoThousandIsZeroOneZeroOneZeroZero) {
  layOut();
  // The date moves to January, so the entry has to come from JAN.DAT and not from the July file of
  // the layout.
  host_.setFile(inWork("JAN.DAT"), "B0101 New year's child\r\n");
  // Year, month, day and weekday, where 6 is Saturday. The year 2000 must give "00", with its
  // leading zero kept.
  host_.setToday({2000, 1, 1, 6});
  ASSERT_EQ(runAlmanac(host_), 0) << host_.output();
  EXPECT_EQ(yester(), "010100\r\n");
  EXPECT_EQ(host_.commands(),
            (std::vector<std::string>{kWeekday, "DEL OUT\\070394.*", "C:\\HOST\\FXCOMP OUT\\010100"}));
  EXPECT_NE(host_.file(inWork("OUT\\010100.ASC")).value_or("").find(" New year's child\r\n"), std::string::npos);
}

// The host has a different date ready for after midnight. Month file, entry key, output name and
// remembered name must still agree on 31 March; a mixture could look for 1 April's entries in
// March's file or name the page after the wrong day.
TEST_F(DatedName, ARunPastMidnightIsNamedAfterTheDayItsMonthFileAndKeysAreOf) {
  // With the page script off there is no compile, so the DEL is the last command expected below.
  config_.pageScriptSwitch = 0;
  layOutRun(host_, config_, "");
  host_.setFile(inWork("YESTER.DAT"), "033094\r\n");
  host_.setFile(inWork("MAR.DAT"), "B0331 Born on the 31st\r\n");
  host_.setFile(inWork("APR.DAT"), "B0401 Born on the 1st\r\n");
  host_.setToday({1994, 3, 31, 4});
  host_.setTomorrow({1994, 4, 1, 5});
  ASSERT_EQ(runAlmanac(host_), 0) << host_.output();
  EXPECT_EQ(yester(), "033194\r\n");
  EXPECT_EQ(host_.commands(), (std::vector<std::string>{kWeekday, "DEL OUT\\033094.*"}));
  EXPECT_NE(host_.file(inWork("OUT\\033194.ASC")).value_or("").find(" Born on the 31st\r\n"), std::string::npos);
  EXPECT_FALSE(host_.file(inWork("OUT\\040194.ASC")));
}

// The first run leaves 070494 in YESTER.DAT, so the second takes today's own name for the previous
// one and deletes today's outputs. This does no harm only because the delete comes before the
// outputs are written again.
TEST_F(DatedName, TwoRunsOnOneDayRewriteTheSameOutputs) {
  layOut();
  ASSERT_EQ(runAlmanac(host_), 0) << host_.output();
  std::map<std::string, std::string> afterFirst = host_.files();
  std::optional<std::string> previousNameFile;
  host_.onCommand([&](const std::string& command) {
    if (command.starts_with("DEL")) previousNameFile = host_.file(inWork("OUT\\070494.ANS"));
    deleteAsTheInterpreterWould(command);
  });
  ASSERT_EQ(runAlmanac(host_), 0) << host_.output();
  // The host's list holds the commands of both runs, one after the other.
  EXPECT_EQ(host_.commands(), (std::vector<std::string>{kWeekday, "DEL OUT\\070394.*", kCompile, kWeekday,
                                                        "DEL OUT\\070494.*", kCompile}));
  EXPECT_EQ(previousNameFile, "070494\r\n");
  EXPECT_EQ(host_.files(), afterFirst);
}

class OrdinaryName : public DatedName, public ::testing::WithParamInterface<const char*> {};

// An ordinary base name leaves out the whole dated part: no DEL, no change to YESTER.DAT, and
// yesterday's pages remain. The compile command keeps the base name's case as configured.
TEST_P(OrdinaryName, LeavesYesterDatAndTheOldOutputsAlone) {
  config_.baseName = GetParam();
  layOut();
  ASSERT_EQ(runAlmanac(host_), 0) << host_.output();
  EXPECT_EQ(yester(), "070394\r\n");
  EXPECT_EQ(host_.commands(), (std::vector<std::string>{kWeekday, "C:\\HOST\\FXCOMP OUT\\" + std::string(GetParam())}));
  EXPECT_EQ(host_.file(inWork("OUT\\070394.CLR")), "yesterday's page\r\n");
  EXPECT_TRUE(host_.file(inWork("OUT\\TODAY.CLR")));
}

INSTANTIATE_TEST_SUITE_P(Names, OrdinaryName, ::testing::Values("today", "TODAY"));

class UnsafePreviousName : public DatedName, public ::testing::WithParamInterface<const char*> {};

// The text in YESTER.DAT would become part of a file name and of a DEL command, so anything but
// six digits is passed over. The run still succeeds and replaces the bad text with today's name.
TEST_P(UnsafePreviousName, MakesNoFileAndDeletesNothing) {
  layOut();
  host_.setFile(inWork("YESTER.DAT"), GetParam());
  // Taken before the run and extended by today's outputs only, so a stray .ANS file or a missing
  // input makes the comparison fail.
  std::set<std::string> expected = pathsOf(host_.files());
  for (const std::string& path : outputPathsOf(config_, "070494")) expected.insert(inWork(path));
  ASSERT_EQ(runAlmanac(host_), 0) << host_.output();
  EXPECT_EQ(host_.commands(), (std::vector<std::string>{kWeekday, kCompile}));
  EXPECT_EQ(pathsOf(host_.files()), expected);
  EXPECT_EQ(yester(), "070494\r\n");
}

// Covers blank and quoted-empty names, a drive, directories, both wildcards, names of the
// program's own files, five and seven digits, a letter among the digits and a leading sign. One
// loose match here could widen the DEL to other files.
INSTANTIATE_TEST_SUITE_P(Names, UnsafePreviousName,
                         ::testing::Values("\r\n", "\"\"\r\n", "C:070394\r\n", "..\\070394\r\n", "OUT/070394\r\n",
                                           "0703*\r\n", "07?394\r\n", "ALMANAC\r\n", "YESTER\r\n", "MAR\r\n",
                                           "07039\r\n", "0703945\r\n", "0703A4\r\n", "+70394\r\n"));

// One way for a dated run to fail. arrange does the whole layout itself, so that it can change the
// configuration beforehand; madeFiles holds what the run adds before it stops.
struct FailureCase : e2e::NamedCase {
  std::function<void(FakeHost&, Configuration&)> arrange;
  const char* message;
  std::map<std::string, std::string> madeFiles;
};

class DatedNameFailure : public DatedName, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(DatedNameFailure, StopsTheRunWithYesterDatWhole) {
  const FailureCase& c = GetParam();
  c.arrange(host_, config_);
  // A copy taken after arrange, so it includes the altered or missing YESTER.DAT. Since insert
  // does not overwrite, madeFiles can only add paths that were not there before.
  std::map<std::string, std::string> expected = host_.files();
  expected.insert(c.madeFiles.begin(), c.madeFiles.end());
  ASSERT_EQ(runAlmanac(host_), 255);
  EXPECT_EQ(e2e::maskedLocation(host_.output()), panelAsFileBytes() + e2e::fatalText(c.message));
  // Every case stops before the DEL, so yesterday's pages cannot be lost to a run that makes no
  // new ones.
  EXPECT_EQ(host_.commands(), std::vector<std::string>{kWeekday});
  EXPECT_EQ(host_.files(), expected);
  EXPECT_EQ(host_.openFiles(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, DatedNameFailure,
    ::testing::Values(
        FailureCase{"NoYesterDat",
                    [](FakeHost& host, Configuration& config) {
                      layOutRun(host, config, "");
                      host.removeFile(inWork("YESTER.DAT"));
                    },
                    "File not found",
                    {}},
        FailureCase{"AnEmptyYesterDat",
                    [](FakeHost& host, Configuration& config) {
                      layOutRun(host, config, "");
                      host.setFile(inWork("YESTER.DAT"), "");
                    },
                    "Input past end of file",
                    {}},
        FailureCase{"NoOutputDirectory",
                    [](FakeHost& host, Configuration& config) {
                      config.outputDirectory = "GONE\\";
                      layOutRun(host, config, "");
                    },
                    "Path not found",
                    {}},
        FailureCase{"YesterDatCannotBeWrittenAnew",
                    [](FakeHost& host, Configuration& config) {
                      layOutRun(host, config, "");
                      // The new text goes to YESTER.$$$ first. A full disk therefore hits the
                      // temporary file, which must not remain, while YESTER.DAT keeps its old
                      // name.
                      host.failOnWrite(inWork("YESTER.$$$"), FailureKind::DiskFull);
                    },
                    "Disk full",
                    {{inWork("OUT\\070394.ANS"), "070394\r\n"}}},
        FailureCase{"YesterDatCannotBeMadeAnew",
                    [](FakeHost& host, Configuration& config) {
                      layOutRun(host, config, "");
                      host.failOnOpen(inWork("YESTER.$$$"), FailureKind::TooManyFiles);
                    },
                    "Too many files",
                    {{inWork("OUT\\070394.ANS"), "070394\r\n"}}},
        // What opening today's outputs would stop at stops the run before
        // the previous day's files are touched.
        FailureCase{"BothScreenExtensionsEqual",
                    [](FakeHost& host, Configuration& config) {
                      config.plainExtension = config.colourExtension;
                      layOutRun(host, config, "");
                    },
                    "File already open",
                    {}},
        FailureCase{"AnExtensionOutsideTheFileNameForm",
                    [](FakeHost& host, Configuration& config) {
                      config.plainExtension = "A+B";
                      layOutRun(host, config, "");
                    },
                    "Bad file name",
                    {}},
        FailureCase{"AnUnknownDriveInTheOutputDirectory",
                    [](FakeHost& host, Configuration& config) {
                      config.outputDirectory = "D:\\OUT\\";
                      layOutRun(host, config, "");
                    },
                    "Device unavailable",
                    {}}),
    e2e::caseName<FailureCase>);

TEST_F(DatedName, ADeleteCommandTooLongStopsTheRunWithTodayRemembered) {
  // The directory is C:\WORK\OUT all the same; its text makes the command 135 bytes.
  config_.outputDirectory = "OUT\\";
  // The directory text is 4 + 17 x 7 = 123 bytes. With "DEL " in front and "070394.*" behind, the
  // command has 4 + 123 + 8 = 135.
  for (int i = 0; i < 17; ++i) config_.outputDirectory += "..\\OUT\\";
  layOut();
  ASSERT_EQ(runAlmanac(host_), 255);
  EXPECT_EQ(e2e::maskedLocation(host_.output()), panelAsFileBytes() + e2e::fatalText("Illegal function call"));
  // The command is refused only after the .ANS file and YESTER.DAT have been written, so both keep
  // their new contents and yesterday's pages stay.
  EXPECT_EQ(yester(), "070494\r\n");
  EXPECT_EQ(host_.commands(), std::vector<std::string>{kWeekday});
  EXPECT_EQ(host_.file(inWork("OUT\\070394.ANS")), "070394\r\n");
  EXPECT_EQ(host_.file(inWork("OUT\\070394.CLR")), "yesterday's page\r\n");
}

}  // namespace
}  // namespace almanac::test
