/*
 * Runs the program with unusual extensions for the screen files, to pin when two outputs count as
 * the same file. A clash must stop the run before anything is created, and a refused name must
 * leave no partial outputs behind.
 */
#include <gtest/gtest.h>

#include "support/almanac_setup.h"
#include "support/fake_host.h"
#include "support/expected_panel.h"
#include "run/run.h"

namespace almanac::test {
namespace {

struct Names {
  const char* colourExtension;
  const char* plainExtension;
  std::int16_t pageScriptSwitch;
};

// GoogleTest finds this function by its name and prints the parameters with it when a case fails.
void PrintTo(const Names& names, std::ostream* out) {
  *out << names.colourExtension << " and " << names.plainExtension << ", page script " << names.pageScriptSwitch;
}

class OutputNames : public ::testing::Test {
 protected:
  // The extensions go into config_ before the layout, which writes them to the file the run reads.
  void layOut(const Names& names) {
    config_.colourExtension = names.colourExtension;
    config_.plainExtension = names.plainExtension;
    config_.pageScriptSwitch = names.pageScriptSwitch;
    layOutRun(host_, config_, "B0704 Someone\r\n");
  }

  FakeHost host_;
  Configuration config_ = sampleConfiguration();
};

class OneFileTwice : public OutputNames, public ::testing::WithParamInterface<Names> {};

TEST_P(OneFileTwice, StopsTheRunBeforeAnyOutputIsCreated) {
  layOut(GetParam());
  std::map<std::string, std::string> before = host_.files();
  ASSERT_EQ(runAlmanac(host_), 255);
  EXPECT_EQ(e2e::maskedLocation(host_.output()), panelAsFileBytes() + e2e::fatalText("File already open"));
  EXPECT_EQ(host_.files(), before);
  EXPECT_EQ(host_.commands(), std::vector<std::string>{"WEEKDAY.EXE"});
}

// Names clash regardless of case and after cutting the extension to three characters: "ANSI" meets
// "ANS", and "TFXX" meets the page's "TFX". Clashes with the page count for any switch other than
// 0, hence the case with 2.
INSTANTIATE_TEST_SUITE_P(Extensions, OneFileTwice,
                         ::testing::Values(Names{"CLR", "CLR", 1}, Names{"clr", "CLR", 0}, Names{"ANSI", "ANS", 0},
                                           Names{"TFX", "ASC", 1}, Names{"CLR", "tfx", 1}, Names{"TFXX", "ASC", 1},
                                           Names{"TFX", "ASC", 2}));

// With the switch at 0 no page is written, so the colour screen file may take its extension. The
// opening escape sequence shows that the file holds the colour screen.
TEST_F(OutputNames, TheExtensionOfThePageIsFreeWithoutAPage) {
  layOut({"TFX", "ASC", 0});
  ASSERT_EQ(runAlmanac(host_), 0) << host_.output();
  EXPECT_TRUE(host_.file(inWork("OUT\\DAILY.TFX")).value_or("").starts_with("\x1b[36;40;1m\r\n"));
}

// The page and colour names are valid here; only the plain one is refused. The run must close and
// remove whatever it had created by then.
TEST_F(OutputNames, APlainNameOutsideTheFileNameFormFailsAfterTheOthersAreOpenedAndLeavesNoneOfThem) {
  layOut({"CLR", "A+B", 1});
  ASSERT_EQ(runAlmanac(host_), 255);
  EXPECT_EQ(e2e::maskedLocation(host_.output()), panelAsFileBytes() + e2e::fatalText("Bad file name"));
  EXPECT_EQ(host_.file(inWork("OUT\\DAILY.TFX")), std::nullopt);
  EXPECT_EQ(host_.file(inWork("OUT\\DAILY.CLR")), std::nullopt);
  EXPECT_EQ(host_.openFiles(), 0u);
}

}  // namespace
}  // namespace almanac::test
