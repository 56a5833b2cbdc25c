// Runs that overlap in one directory, as a cron run and an operator's run
// may: each waits for the one before it, none fails, and what is left is
// what the last one made.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "support/almanac_setup.h"
#include "support/expected_panel.h"
#include "support/harness.h"

namespace almanac::e2e {
namespace {

constexpr std::size_t kBatches = 200;

void layOutRun(const Scratch& scratch) {
  layOutDatedRun(scratch);
  scratch.write("WEEKDAY.DAT", "1\r\n");
  for (const char* name : {"OUT/070394.TFX", "OUT/070394.CLR", "OUT/070394.ASC", "OUT/070394.SVG"})
    scratch.write(name, "yesterday\r\n");
}

TEST(ConcurrentRuns, InOneDirectoryTakeTurns) {
  Scratch reference;
  layOutRun(reference);
  ASSERT_EQ(reference.run(builtProgram("almanac")).status, 0);
  const std::map<std::string, std::string> expected = reference.snapshot();

  std::atomic<int> failedBatches{0};
  inParallel(kBatches, [&](std::size_t batch) {
    Scratch scratch;
    layOutRun(scratch);
    // 2 to 4 programs at once; every other batch one of them is the weekday
    // program on its own.
    std::size_t programs = 2 + batch % 3;
    std::vector<Outcome> outcomes(programs);
    std::vector<std::string> names(programs, "almanac");
    if (batch % 2 == 1) names.back() = "weekday";
    std::vector<std::thread> runs;
    for (std::size_t i = 0; i < programs; ++i)
      runs.emplace_back([&, i] { outcomes[i] = scratch.run(builtProgram(names[i])); });
    for (std::thread& run : runs) run.join();

    bool right = scratch.snapshot() == expected;
    for (std::size_t i = 0; i < programs; ++i) {
      std::string output = names[i] == "almanac" ? test::panelAsFileBytes() : "";
      right = right && outcomes[i].status == 0 && outcomes[i].output == output;
    }
    if (!right) {
      ++failedBatches;
      ADD_FAILURE() << "batch " << batch << " of " << programs << " programs went wrong";
    }
  });
  EXPECT_EQ(failedBatches, 0);
}

}  // namespace
}  // namespace almanac::e2e
