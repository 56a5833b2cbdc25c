/*
 * Builds each bench host on first use and then hands out the same one, so setup happens once and
 * what a benchmark changes stays for the next. The memory run host starts from a copy of the plain
 * one, which does not get the added files. The tmpfs hosts share one scratch directory, which is
 * also the process's current directory.
 */
#include "bench_files.h"

#include "bench_data.h"
#include "host/posix_host.h"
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

namespace {

const ScratchDirectory& scratch() {
  static const ScratchDirectory directory;
  return directory;
}

}  // namespace

Host& tmpfsHost() {
  static const bool filled = [] {
    scratch().files().write("ALMANAC.CFG", configurationBytes());
    scratch().files().write(monthFileName(kBenchDay), monthFileBytes(kBenchDay));
    scratch().files().makeDirectory("OUT");
    return true;
  }();
  (void)filled;
  return realHost();
}

namespace {

/// The real host with its clock on kBenchDay.
class BenchDayHost : public PosixHost {
 public:
  LocalDate today() override { return {1994, kBenchDay.month, kBenchDay.day, kBenchDay.weekday}; }
};

// 3 July 1994 as month, day and year: the day before kBenchDay, to be changed along with it.
constexpr const char* kYesterBytes = "070394\r\n";

std::string weekdayBytes() { return std::to_string(kBenchDay.weekday) + "\r\n"; }

}  // namespace

test::FakeHost& memoryRunFiles() {
  static test::FakeHost host = [] {
    test::FakeHost made = memoryFiles();
    made.setFile(test::inWork("WEEKDAY.DAT"), weekdayBytes());
    made.setFile(test::inWork("YESTER.DAT"), kYesterBytes);
    return made;
  }();
  return host;
}

Host& memoryRunHost() { return memoryRunFiles(); }

Host& tmpfsRunHost() {
  // Called for its effect: it makes the scratch directory current and fills it before the two
  // files are added.
  tmpfsHost();
  static BenchDayHost host;
  static const bool filled = [] {
    scratch().files().write("WEEKDAY.DAT", weekdayBytes());
    scratch().files().write("YESTER.DAT", kYesterBytes);
    return true;
  }();
  (void)filled;
  return host;
}

void countWork(benchmark::State& state, std::size_t lines, std::size_t bytes) {
  auto iterations = static_cast<std::int64_t>(state.iterations());
  state.SetItemsProcessed(iterations * static_cast<std::int64_t>(lines));
  state.SetBytesProcessed(iterations * static_cast<std::int64_t>(bytes));
  using benchmark::Counter;
  // The value is multiplied by the iterations, divided by the time and inverted: 1,002 lines,
  // 1,000 iterations in 0.01002 s give 10 ns a line.
  const auto kTimePerUnit = Counter::kIsIterationInvariantRate | Counter::kInvert;
  state.counters["per_line"] = Counter(static_cast<double>(lines), kTimePerUnit);
  state.counters["per_byte"] = Counter(static_cast<double>(bytes), kTimePerUnit);
}

}  // namespace almanac::bench
