// How a run of the built program ends: the start screen, the fatal message
// and the exit status, with standard input and output redirected.
#include <gtest/gtest.h>

#include <cstdio>

#include "support/almanac_setup.h"
#include "support/harness.h"
#include "support/named_case.h"
#include "support/expected_panel.h"

namespace almanac::e2e {
namespace {

// One way a run can end. `layOut` fills an empty scratch directory, and `output` is everything the
// run must write, so stray text fails the case too.
struct EndCase : NamedCase {
  void (*layOut)(const Scratch&);
  bool helpersOnPath;
  int status;
  std::string output;  // fatal locations as "XXXX:XXXX"
};

// The failure cases below call this first and then take one file away, so the run gets past its
// configuration and stops at that file.
void plainRun(const Scratch& scratch) {
  Settings settings;
  settings.baseName = "PAGE";
  scratch.write("ALMANAC.CFG", configurationText(settings));
  scratch.write("JUL.DAT", kJulyFile);
  scratch.write("WEEKDAY.DAT", "1\r\n");
  scratch.makeDirectory("OUT");
}

const EndCase kEndCases[] = {
    {{"NoConfiguration"}, [](const Scratch&) {}, true, 255, fatalText("File not found")},
    {{"ShortConfiguration"},
     [](const Scratch& scratch) {
       // Cuts just before the quote that opens the closing message, so the settings ahead of it
       // stay whole and the read runs out there. The text has to contain that message: if `find`
       // failed, `substr` would keep the whole configuration.
       std::string text = configurationText({});
       scratch.write("ALMANAC.CFG", text.substr(0, text.find("\"See you")));
     },
     true, 255, fatalText("Input past end of file")},
    {{"CompleteRun"}, plainRun, true, 0, test::panelAsFileBytes()},
    {{"NoWeekdayFile"},
     [](const Scratch& scratch) {
       plainRun(scratch);
       // Goes together with `helpersOnPath` false, so that no helper can write the file anew. The
       // expected text puts the shell's complaint first, then the panel, then the fatal message.
       std::remove(scratch.hostPath("WEEKDAY.DAT").c_str());
     },
     false, 255, kBadCommand + test::panelAsFileBytes() + fatalText("File not found")},
    {{"NoMonthFile"},
     [](const Scratch& scratch) {
       plainRun(scratch);
       std::remove(scratch.hostPath("JUL.DAT").c_str());
     },
     true, 255, test::panelAsFileBytes() + fatalText("File not found")},
};

class RunEnd : public testing::TestWithParam<EndCase> {};

TEST_P(RunEnd, GivesItsOutputAndStatus) {
  Scratch scratch;
  GetParam().layOut(scratch);
  Environment environment;
  environment.helpersOnPath = GetParam().helpersOnPath;
  Outcome outcome = scratch.run(builtProgram("almanac"), environment);
  EXPECT_EQ(maskedLocation(outcome.output), GetParam().output);
  EXPECT_EQ(outcome.status, GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(E2e, RunEnd, testing::ValuesIn(kEndCases), caseName<EndCase>);

// `damage` takes something away from a complete dated layout; `message` is only the error's
// wording, as the panel and status 255 are common to all cases.
struct DatedFailureCase : NamedCase {
  void (*damage)(const Scratch&);
  std::string message;
};

const DatedFailureCase kDatedFailureCases[] = {
    {{"NoYesterFile"}, [](const Scratch& scratch) { std::remove(scratch.hostPath("YESTER.DAT").c_str()); },
     "File not found"},
    {{"NoOutputDirectory"},
     [](const Scratch& scratch) {
       // `std::remove` deletes a directory only when it is empty, so the file goes first.
       std::remove(scratch.hostPath("OUT/070394.CLR").c_str());
       std::remove(scratch.hostPath("OUT").c_str());
     },
     "Path not found"},
};

class DatedRunFailure : public testing::TestWithParam<DatedFailureCase> {};

// Both stop before YESTER.DAT is rewritten and before anything is deleted.
TEST_P(DatedRunFailure, LeavesEveryFileAsItWas) {
  Scratch scratch;
  layOutDatedRun(scratch);
  scratch.write("WEEKDAY.DAT", "1\r\n");
  scratch.write("OUT/070394.CLR", "yesterday\r\n");
  GetParam().damage(scratch);
  // Taken after the damage, so that only what the run itself changes can make the comparison fail.
  auto before = scratch.snapshot();

  Outcome outcome = scratch.run(builtProgram("almanac"));

  EXPECT_EQ(maskedLocation(outcome.output), test::panelAsFileBytes() + fatalText(GetParam().message));
  EXPECT_EQ(outcome.status, 255);
  EXPECT_EQ(scratch.snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(E2e, DatedRunFailure, testing::ValuesIn(kDatedFailureCases), caseName<DatedFailureCase>);

}  // namespace
}  // namespace almanac::e2e
