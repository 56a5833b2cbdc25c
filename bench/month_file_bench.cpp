// Loading the month file through the channels, and scanning it.
#include <benchmark/benchmark.h>

#include "bench_data.h"
#include "bench_files.h"
#include "config/entry_keys.h"
#include "select/entries.h"
#include "select/month_file.h"

namespace almanac::bench {
namespace {

constexpr std::size_t kMonthBytes = kMonthLines * kLineBytes;

// The store and the channels end with the call, so a timed load includes setting them up and
// taking them down; the returned table outlives both.
LineTable loadBenchMonth(Host& host) {
  TextStore store;
  Channels channels(host, store);
  return loadMonthFile(channels, monthFileName(kBenchDay));
}

int scanBenchMonth(const LineTable& lines) {
  // Built on the first call only, so later scans do not pay for it. The date is written out and
  // has to agree with kBenchDay.
  static const EntryKeys keys = buildEntryKeys({1994, 7, 4, 1}, static_cast<std::int16_t>(kBenchDay.weekday));
  int chosen = 0;
  scanEntries(lines, keys, [&chosen](const ChosenEntry&) { ++chosen; });
  return chosen;
}

void BM_LoadMonthFile(benchmark::State& state, HostChoice host) {
  Host& chosen = host();
  for (auto _ : state) benchmark::DoNotOptimize(loadBenchMonth(chosen));
  countWork(state, kMonthLines, kMonthBytes);
}
BENCHMARK_CAPTURE(BM_LoadMonthFile, memory, memoryHost);
BENCHMARK_CAPTURE(BM_LoadMonthFile, tmpfs, tmpfsHost);

void BM_ScanEntries(benchmark::State& state) {
  // Loaded before the loop, so only the scan is timed. scanEntries takes no host, so there is no
  // tmpfs variant.
  LineTable lines = loadBenchMonth(memoryHost());
  for (auto _ : state) benchmark::DoNotOptimize(scanBenchMonth(lines));
  countWork(state, kMonthLines, kMonthBytes);
}
BENCHMARK(BM_ScanEntries);

void BM_LoadAndScanMonthFile(benchmark::State& state, HostChoice host) {
  Host& chosen = host();
  // The table is a temporary, so destroying it is timed too.
  for (auto _ : state) benchmark::DoNotOptimize(scanBenchMonth(loadBenchMonth(chosen)));
  countWork(state, kMonthLines, kMonthBytes);
}
BENCHMARK_CAPTURE(BM_LoadAndScanMonthFile, memory, memoryHost);
BENCHMARK_CAPTURE(BM_LoadAndScanMonthFile, tmpfs, tmpfsHost);

}  // namespace
}  // namespace almanac::bench
