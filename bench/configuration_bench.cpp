// The field reader over a configuration.
#include <benchmark/benchmark.h>

#include "bench_data.h"
#include "bench_files.h"
#include "config/configuration.h"

namespace almanac::bench {
namespace {

// The number of lines configurationBytes returns, to be changed with it.
constexpr std::size_t kConfigurationLines = 15;

void BM_ReadConfiguration(benchmark::State& state, HostChoice host) {
  // Chosen before the loop, so that filling the host on first use is not timed.
  Host& chosen = host();
  for (auto _ : state) {
    // Made anew on every pass, so none reuses the channels of the one before.
    TextStore store;
    Channels channels(chosen, store);
    benchmark::DoNotOptimize(readConfiguration(channels));
  }
  countWork(state, kConfigurationLines, configurationBytes().size());
}
BENCHMARK_CAPTURE(BM_ReadConfiguration, memory, memoryHost);
BENCHMARK_CAPTURE(BM_ReadConfiguration, tmpfs, tmpfsHost);

}  // namespace
}  // namespace almanac::bench
