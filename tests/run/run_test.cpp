/*
 * Checks how a whole run ends: exit code, text on the screen, files left and the step number in
 * the fatal message. One suite breaks a good layout in a single place per case and compares all
 * files afterwards. The last test ties each step to a fixed address, which must depend on where
 * the run stopped and not on what went wrong there.
 */
#include "run/run.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "support/almanac_setup.h"
#include "support/fake_host.h"
#include "support/sample_pages.h"
#include "support/expected_panel.h"
#include "support/named_case.h"

namespace almanac::test {
namespace {

// One entry of each kind for 4 July, so that each section of the outputs has a line.
constexpr const char* kJuly = "B0704 Someone\r\nE0704 Something\r\nC0704  Independence Day\r\n";

/// The location of the fatal message in `output`, or "" when there is none.
std::string locationIn(const std::string& output) {
  const std::string address = " at address ";
  std::size_t at = output.find(address);
  // Nine characters are the whole location: four digits, a colon and four digits, as in
  // "0003:0000".
  return at == std::string::npos ? "" : output.substr(at + address.size(), 9);
}

// The output is compared whole, so any extra message at the end of a good run would show up here.
TEST(Run, ANormalEndShowsOnlyTheStartScreenAndGivesZero) {
  FakeHost host;
  layOutRun(host, sampleConfiguration(), kJuly);
  EXPECT_EQ(runAlmanac(host), 0);
  EXPECT_EQ(host.output(), panelAsFileBytes());
  EXPECT_EQ(host.keyWaits(), 0);
  EXPECT_EQ(host.openFiles(), 0u);
}

// The host has no files at all. The weekday program is still run, and the run then stops for want
// of a file, before the start screen is shown.
TEST(Run, AFailureWritesItsLineAndGivesTwoHundredFiftyFive) {
  FakeHost host;
  ASSERT_EQ(runAlmanac(host), 255);
  const std::string& output = host.output();
  // The parts are the line break, "File not found", " in ", "module ", "ALMANAC ", " at address ",
  // the nine characters of the location and the final line break. The first six add up to the 47
  // compared below.
  ASSERT_EQ(output.size(), 2 + 14 + 4 + 7 + 8 + 12 + 9 + 2u) << output;
  EXPECT_EQ(output.substr(0, 47), "\r\nFile not found in module ALMANAC  at address ");
  EXPECT_EQ(output.substr(output.size() - 2), "\r\n");
  EXPECT_EQ(e2e::maskedLocation(output), e2e::fatalText("File not found"));
  EXPECT_EQ(host.keyWaits(), 0);
  EXPECT_EQ(host.commands(), std::vector<std::string>{"WEEKDAY.EXE"});
  EXPECT_TRUE(host.files().empty());
}

// Only a terminal gets the extra line and the wait; with redirected output nobody might be there
// to press a key.
TEST(Run, AFailureAtAnInteractiveConsoleWaitsForAKey) {
  FakeHost host;
  host.setTerminal(true);
  ASSERT_EQ(runAlmanac(host), 255);
  EXPECT_NE(e2e::maskedLocation(host.output())
                .find(e2e::fatalText("File not found") + "\r\nHit any key to return to system\r\n"),
            std::string::npos);
  EXPECT_EQ(host.keyWaits(), 1);
}

// A change to an otherwise good layout, the message it must lead to, and the files the run has
// finished by then.
struct FailureCase : e2e::NamedCase {
  std::function<void(FakeHost&)> arrange;
  const char* message;
  std::map<std::string, std::string> madeFiles;
};

const std::string kPlainFile = kPlainHeader +
                              "\x1b[3;1H\x1b[37;40;1m Someone\r\n"
                              "\x1b[11;1H\x1b[37;40;1m Something\r\n"
                              "\x1b[19;1H\x1b[37;40;1mIndependence Day\r\n" +
                              kPlainTrailer;

// The finished page for kJuly, expected when a failure comes only after the page has been written.
const std::string kPageFile = kPageHeader +
                             "BIT,20, 45 ,SYS_8X16,{15} Someone\r\n"
                             "BIT,20, 175 ,SYS_8X16,{15} Something\r\n"
                             "BIT,20,315,SYS_8X16,{15}Independence Day\r\n"
                             "BOR,1,1,1\r\n" +
                             kPageTrailer;

class RunFailure : public ::testing::TestWithParam<FailureCase> {};

// The files must be those present before the run plus madeFiles, so a partly written output left
// on disk fails the test just as a lost input does.
TEST_P(RunFailure, StopsTheRunAndLeavesWhatWasDone) {
  const FailureCase& c = GetParam();
  FakeHost host;
  layOutRun(host, sampleConfiguration(), kJuly);
  c.arrange(host);
  // Copied after arrange, so that a file removed or changed there is not expected back in its old
  // state.
  std::map<std::string, std::string> expected = host.files();
  expected.insert(c.madeFiles.begin(), c.madeFiles.end());
  ASSERT_EQ(runAlmanac(host), 255);
  EXPECT_EQ(e2e::maskedLocation(host.output()), panelAsFileBytes() + e2e::fatalText(c.message));
  EXPECT_EQ(host.files(), expected);
  EXPECT_EQ(host.openFiles(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, RunFailure,
    ::testing::Values(
        FailureCase{"NoWeekdayFile", [](FakeHost& host) { host.removeFile(inWork("WEEKDAY.DAT")); }, "File not found",
                    {}},
        FailureCase{"AWeekdayFileWithoutAField", [](FakeHost& host) { host.setFile(inWork("WEEKDAY.DAT"), ""); },
                    "Input past end of file", {}},
        FailureCase{"NoMonthFile", [](FakeHost& host) { host.removeFile(inWork("JUL.DAT")); }, "File not found", {}},
        FailureCase{"NoOutputDirectory",
                    [](FakeHost& host) {
                      // The host was laid out with the usual directory; only the configuration
                      // file is replaced, so the run alone meets the missing one.
                      Configuration config = sampleConfiguration();
                      config.outputDirectory = "GONE\\";
                      host.setFile(inWork("ALMANAC.CFG"), configurationFile(config));
                    },
                    "Path not found", {}},
        FailureCase{"APageScriptThatCannotBeCreated",
                    [](FakeHost& host) { host.failOnOpen(inWork("OUT\\DAILY.TFX"), FailureKind::AccessError); },
                    "Path/File access error", {}},
        FailureCase{"APlainScreenFileThatCannotBeCreated",
                    [](FakeHost& host) { host.failOnOpen(inWork("OUT\\DAILY.ASC"), FailureKind::AccessError); },
                    "Path/File access error", {}},
        FailureCase{"AColourScreenFileOnAFullDisk",
                    [](FakeHost& host) { host.failOnWrite(inWork("OUT\\DAILY.CLR"), FailureKind::DiskFull); },
                    "Disk full", {{inWork("OUT\\DAILY.TFX"), kPageFile}}}),
    e2e::caseName<FailureCase>);

/// The location of the failure a run on `host`, laid out and then changed
/// by `arrange`, stops with.
std::string locationOfRun(const std::function<void(FakeHost&)>& arrange) {
  FakeHost host;
  Configuration config = sampleConfiguration();
  // A dated name makes the run read YESTER.DAT. With an ordinary base name the file is not needed,
  // and removing it would cause no failure.
  config.baseName = "Today";
  layOutRun(host, config, kJuly);
  arrange(host);
  // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and cannot be
  // used in a function that returns a string.
  EXPECT_EQ(runAlmanac(host), 255);
  return locationIn(host.output());
}

TEST(Run, TheLocationNamesTheFailingStepWhateverFailedThere) {
  // Both helpers build an arrange function for a given file. The inner lambda copies the pointer,
  // which stays valid because the names passed are string literals.
  const auto noFile = [](const char* name) { return [name](FakeHost& host) { host.removeFile(inWork(name)); }; };
  const auto emptyFile = [](const char* name) { return [name](FakeHost& host) { host.setFile(inWork(name), ""); }; };
  // Different failures at one step.
  EXPECT_EQ(locationOfRun(noFile("ALMANAC.CFG")), locationOfRun(emptyFile("ALMANAC.CFG")));
  // A missing and an empty file fail with different messages, yet both belong to the step that
  // reads the file and must give the same location.
  EXPECT_EQ(locationOfRun(noFile("WEEKDAY.DAT")), locationOfRun(emptyFile("WEEKDAY.DAT")));
  EXPECT_EQ(locationOfRun(noFile("YESTER.DAT")), locationOfRun(emptyFile("YESTER.DAT")));
  // One failure at different steps.
  std::set<std::string> locations;
  for (const char* name : {"ALMANAC.CFG", "WEEKDAY.DAT", "JUL.DAT", "YESTER.DAT"})
    locations.insert(locationOfRun(noFile(name)));
  // Two steps sharing a number would leave fewer than four entries in the set. The numbers are
  // part of the visible message, so adding or moving a step must not shift them.
  EXPECT_EQ(locations, (std::set<std::string>{"0003:0000", "0005:0000", "0007:0000", "0008:0000"}));
}

}  // namespace
}  // namespace almanac::test
