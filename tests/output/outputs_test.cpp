#include "output/outputs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "output/output_paths.h"
#include "support/board.h"

namespace almanac::test {
namespace {

// All outputs are open together from step 9 to step 16.
TEST(Outputs, EachHasAChannelOfItsOwnAndAWordingOfItsOwn) {
  std::set<int> channels;
  std::set<std::string> names;
  for (const Output& output : outputs()) {
    EXPECT_TRUE(channels.insert(output.channel).second) << output.what << " shares channel " << output.channel;
    EXPECT_GE(output.channel, 1) << output.what;
    EXPECT_LE(output.channel, Channels::kLastChannel) << output.what;
    EXPECT_TRUE(names.insert(output.what).second) << output.what;
  }
}

class OutputsOfASwitch : public ::testing::TestWithParam<std::int16_t> {};

// --show and --html need the page of every run that ends normally.
TEST_P(OutputsOfASwitch, HoldOneThePreviewShows) {
  Configuration config = sampleConfiguration();
  config.pageScriptSwitch = GetParam();
  OutputPaths paths = makeOutputPaths(config, "070494");
  EXPECT_EQ(std::count_if(paths.begin(), paths.end(), [](const OutputPath& out) { return out.output->previewed; }),
            1);
}

INSTANTIATE_TEST_SUITE_P(PageScriptSwitches, OutputsOfASwitch, ::testing::Values(0, 1, 2, -1));

}  // namespace
}  // namespace almanac::test
