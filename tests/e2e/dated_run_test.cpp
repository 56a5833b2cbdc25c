// A dated run of the built program with the layer's own interpreter: the
// helper programs are found on PATH and the previous day's outputs deleted.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/almanac_setup.h"
#include "support/harness.h"
#include "support/sample_pages.h"
#include "support/expected_panel.h"

namespace almanac::e2e {
namespace {

const std::string kPlainPage = test::kPlainHeader +
                               "\x1b[3;1H\x1b[37;40;1m Nathaniel Hawthorne, writer, 1804\r\n"
                               "\x1b[11;1H\x1b[37;40;1m The Declaration of Independence is adopted, 1776\r\n"
                               "\x1b[19;1H\x1b[37;40;1mIndependence Day\r\n" +
                               test::kPlainTrailer;

const std::string kColourPage = test::kColourHeader +
                                "\x1b[3;1H\x1b[33;40;1m Nathaniel Hawthorne, writer, 1804\r\n"
                                "\x1b[11;1H\x1b[33;40;1m The Declaration of Independence is adopted, 1776\r\n"
                                "\x1b[19;1H\x1b[33;40;1mIndependence Day\r\n" +
                                test::kColourTrailer;

// Files of other names stay, in the output directory and beside it.
const std::vector<std::string> kTodaysTree = treeWithOutputs(
    {"070394.CLR", "ALMANAC.CFG", "JUL.DAT", "OUT/", "OUT/070294.CLR", "OUT/0703941.CLR", "WEEKDAY.DAT", "YESTER.DAT"},
    "070494");

/// The tree without the picture the page compiler may leave beside the page
/// script; what it holds is the compiler's own business.
std::vector<std::string> treeWithoutPicture(const Scratch& scratch) {
  std::vector<std::string> tree = scratch.tree();
  tree.erase(std::remove(tree.begin(), tree.end(), "OUT/070494.SVG"), tree.end());
  return tree;
}

class DatedRun : public testing::Test {
 protected:
  void SetUp() override {
    layOutDatedRun(scratch_);
    for (const char* name : {"OUT/070394.CLR", "OUT/070394.asc", "OUT/070394.TFX", "OUT/070394.SVG", "OUT/070394",
                             "OUT/070294.CLR", "OUT/0703941.CLR", "070394.CLR"})
      scratch_.write(name, "old\r\n");
  }

  Scratch scratch_;
};

TEST_F(DatedRun, ReplacesYesterdaysOutputsWithTodays) {
  Outcome outcome = scratch_.run(builtProgram("almanac"));

  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.output, test::panelAsFileBytes());
  EXPECT_EQ(treeWithoutPicture(scratch_),
            kTodaysTree);
  EXPECT_EQ(scratch_.read("YESTER.DAT"), "070494\r\n");
  EXPECT_EQ(scratch_.read("WEEKDAY.DAT"), "1\r\n");
  EXPECT_EQ(scratch_.read("OUT/070494.ASC"), kPlainPage);
  EXPECT_EQ(scratch_.read("OUT/070494.CLR"), kColourPage);
  EXPECT_NE(scratch_.read("OUT/070494.TFX").value_or(""), "");
}

TEST_F(DatedRun, SecondRunOfTheDayWritesItsOutputsAnew) {
  scratch_.run(builtProgram("almanac"));
  scratch_.write("OUT/070494.CLR", "spoilt\r\n");
  Outcome outcome = scratch_.run(builtProgram("almanac"));

  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(treeWithoutPicture(scratch_),
            kTodaysTree);
  EXPECT_EQ(scratch_.read("YESTER.DAT"), "070494\r\n");
  EXPECT_EQ(scratch_.read("OUT/070494.CLR"), kColourPage);
}

}  // namespace
}  // namespace almanac::e2e
