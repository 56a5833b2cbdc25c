#include "bench_files.h"

#include "bench_data.h"
#include "scratch_directory.h"

namespace almanac::bench {

test::FakeHost& memoryFiles() {
  static test::FakeHost host = [] {
    test::FakeHost made;
    made.addDirectory(test::inWork("OUT"));
    made.setFile(test::inWork("ALMANAC.CFG"), configurationBytes());
    made.setFile(test::inWork(monthFileName(kBenchDay)), monthFileBytes(kBenchDay));
    return made;
  }();
  return host;
}

Host& memoryHost() { return memoryFiles(); }

Host& tmpfsHost() {
  static const ScratchDirectory directory;
  static const bool filled = [] {
    directory.put("ALMANAC.CFG", configurationBytes());
    directory.put(monthFileName(kBenchDay), monthFileBytes(kBenchDay));
    directory.makeDirectory("OUT");
    return true;
  }();
  (void)filled;
  return realHost();
}

void countWork(benchmark::State& state, std::size_t lines, std::size_t bytes) {
  auto iterations = static_cast<std::int64_t>(state.iterations());
  state.SetItemsProcessed(iterations * static_cast<std::int64_t>(lines));
  state.SetBytesProcessed(iterations * static_cast<std::int64_t>(bytes));
  using benchmark::Counter;
  const auto kTimePerUnit = Counter::kIsIterationInvariantRate | Counter::kInvert;
  state.counters["per_line"] = Counter(static_cast<double>(lines), kTimePerUnit);
  state.counters["per_byte"] = Counter(static_cast<double>(bytes), kTimePerUnit);
}

}  // namespace almanac::bench
