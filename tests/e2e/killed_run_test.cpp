// Dated runs killed at random points with SIGKILL, as by a scheduler that
// gives up or an operator's kill: YESTER.DAT always holds a whole name
// afterwards, and the next run makes complete outputs. What a killed process
// wrote survives it, flushed or not: what a power cut may take is the power
// cut test's.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <random>

#include "support/almanac_setup.h"
#include "support/harness.h"

namespace almanac::e2e {
namespace {

using std::chrono::microseconds;

// Kills spread over a whole run, then more between the points where the old
// name was last seen and the new one first: a short window.
constexpr std::size_t kSpreadKills = 120;
constexpr std::size_t kCloserKills = 360;
const std::string kOldName = "070394\r\n";
const std::string kNewName = "070494\r\n";
const std::vector<std::string> kTodaysOutputs = outputsNamed("070494");

void layOutRun(const Scratch& scratch) {
  layOutDatedRun(scratch);
  for (const std::string& name : outputsNamed("070394")) scratch.write(name, "old\r\n");
}

struct Interruption {
  microseconds delay;
  Outcome killed;
  std::optional<std::string> yester;
  Outcome next;
  std::map<std::string, std::string> outputs;
};

std::map<std::string, std::string> todaysOutputs(const Scratch& scratch) {
  std::map<std::string, std::string> outputs;
  for (const std::string& name : kTodaysOutputs) outputs[name] = scratch.read(name).value_or("(missing)");
  return outputs;
}

Interruption interruptAfter(microseconds delay) {
  Scratch scratch;
  layOutRun(scratch);
  Environment killing;
  killing.killAfter = delay;
  Interruption interruption{delay, scratch.run(builtProgram("almanac"), killing), {}, {}, {}};
  interruption.yester = scratch.read("YESTER.DAT");
  interruption.next = scratch.run(builtProgram("almanac"));
  interruption.outputs = todaysOutputs(scratch);
  return interruption;
}

struct WholeRun {
  long length;  // in microseconds, here and now: the first kills are spread over it
  std::map<std::string, std::string> outputs;
};

WholeRun runWhole() {
  Scratch scratch;
  layOutRun(scratch);
  auto start = std::chrono::steady_clock::now();
  scratch.run(builtProgram("almanac"));
  auto length = std::chrono::duration_cast<microseconds>(std::chrono::steady_clock::now() - start);
  return {length.count(), todaysOutputs(scratch)};
}

bool wasKilled(const Interruption& interruption) { return interruption.killed.status == 128 + SIGKILL; }

/// The delays between which killed runs went from leaving the old name to
/// leaving the new one: around there YESTER.DAT is rewritten.
std::pair<long, long> rewriteWindow(const std::vector<Interruption>& interruptions, long length) {
  long earliestNew = length, latestOld = 0;
  for (const Interruption& interruption : interruptions) {
    if (!wasKilled(interruption)) continue;
    long delay = interruption.delay.count();
    if (interruption.yester == kNewName) earliestNew = std::min(earliestNew, delay);
    if (interruption.yester == kOldName) latestOld = std::max(latestOld, delay);
  }
  return std::minmax(earliestNew, latestOld);
}

std::vector<Interruption> interruptBetween(std::size_t count, long earliest, long latest, std::mt19937& random) {
  std::uniform_int_distribution<long> spread(earliest, latest);
  std::vector<microseconds> delays(count);
  for (microseconds& delay : delays) delay = microseconds(spread(random));
  std::vector<Interruption> interruptions(delays.size());
  inParallel(delays.size(), [&](std::size_t i) { interruptions[i] = interruptAfter(delays[i]); });
  return interruptions;
}

TEST(KilledRun, LeavesAWholeNameAndTheNextRunCompletes) {
  const WholeRun whole = runWhole();
  std::mt19937 random(1994);
  std::vector<Interruption> interruptions = interruptBetween(kSpreadKills, 0, whole.length, random);
  auto [earliest, latest] = rewriteWindow(interruptions, whole.length);
  std::vector<Interruption> closer = interruptBetween(kCloserKills, earliest, latest, random);
  interruptions.insert(interruptions.end(), closer.begin(), closer.end());

  std::size_t killed = 0;
  for (const Interruption& interruption : interruptions) {
    SCOPED_TRACE("kill after " + std::to_string(interruption.delay.count()) + " microseconds");
    if (wasKilled(interruption)) {
      ++killed;
    } else {
      EXPECT_EQ(interruption.killed.status, 0);
    }
    EXPECT_TRUE(interruption.yester == kOldName || interruption.yester == kNewName)
        << "YESTER.DAT holds " << testing::PrintToString(interruption.yester);
    EXPECT_EQ(interruption.next.status, 0) << interruption.next.output;
    EXPECT_EQ(interruption.outputs, whole.outputs);
  }
  EXPECT_GT(killed, 0u) << "no run was killed before its end";
}

}  // namespace
}  // namespace almanac::e2e
