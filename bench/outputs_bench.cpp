// Writing the three outputs of the fullest day, the run's own steps 9 to 16:
// opening, headers, five birthdays, six events and the celebration,
// trailers, closing. Steps 3 and 5 to 8 before them are not timed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "bench_data.h"
#include "bench_files.h"
#include "run/run.h"

namespace almanac::bench {
namespace {

/// A run on the bench day up to its outputs: configuration, weekday, date,
/// month file and dated names. The start-up screen, step 4, is left out.
void prepare(SteppedRun& run) {
  if (run.perform(3, 3) || run.perform(5, 8)) std::abort();
}

void writeOutputs(SteppedRun& run) {
  if (run.perform(9, 16)) std::abort();
}

/// The three outputs the steps wrote, as the memory host holds them.
std::string writtenBytes() {
  SteppedRun run(memoryRunFiles());
  prepare(run);
  writeOutputs(run);
  std::string bytes;
  for (const OutputPath& out : run.outputs()) bytes += memoryRunFiles().file(test::inWork(out.path)).value_or("");
  return bytes;
}

void BM_WriteOutputs(benchmark::State& state, HostChoice host) {
  Host& chosen = host();
  std::optional<SteppedRun> run;
  for (auto _ : state) {
    state.PauseTiming();
    run.emplace(chosen);
    prepare(*run);
    state.ResumeTiming();
    writeOutputs(*run);
  }
  std::string bytes = writtenBytes();
  countWork(state, static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')), bytes.size());
}
BENCHMARK_CAPTURE(BM_WriteOutputs, memory, memoryRunHost);
BENCHMARK_CAPTURE(BM_WriteOutputs, tmpfs, tmpfsRunHost);

}  // namespace
}  // namespace almanac::bench
