// Writing the three outputs of the fullest day: headers, five birthdays, six
// events and the celebration, trailers.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench_data.h"
#include "bench_files.h"
#include "config/configuration.h"
#include "config/entry_keys.h"
#include "config/output_paths.h"
#include "output/page_script.h"
#include "output/screen_files.h"
#include "select/entries.h"
#include "select/month_file.h"

namespace almanac::bench {
namespace {

struct FullestDay {
  Configuration config;
  OutputPaths paths;
  LineTable lines;
  std::vector<ChosenEntry> entries;
};

const FullestDay& fullestDay() {
  static const FullestDay day = [] {
    FullestDay made;
    TextStore store;
    Channels channels(memoryHost(), store);
    made.config = readConfiguration(channels);
    made.paths = makeOutputPaths(made.config, "070494");
    made.lines = loadMonthFile(channels, monthFileName(kBenchDay));
    EntryKeys keys = buildEntryKeys({1994, 7, 4, 1}, static_cast<std::int16_t>(kBenchDay.weekday));
    scanEntries(made.lines, keys, [&made](const ChosenEntry& entry) { made.entries.push_back(entry); });
    return made;
  }();
  return day;
}

void writeOutputs(Host& host, const FullestDay& day) {
  TextStore store;
  Channels channels(host, store);
  openPageScript(channels, day.paths.pageScriptPath);
  openScreenFiles(channels, day.paths.colourScreenPath, day.paths.plainScreenPath);
  writePageHeader(channels, day.config);
  writeColourHeader(channels, day.config);
  writePlainHeader(channels);
  for (const ChosenEntry& entry : day.entries) {
    writePageEntry(channels, day.config, entry);
    writeColourEntry(channels, day.config, entry);
    writePlainEntry(channels, entry);
  }
  writePageTrailer(channels, day.config);
  writeColourTrailer(channels, day.config);
  writePlainTrailer(channels, day.config);
  closePageScript(channels);
  closeScreenFiles(channels);
}

/// The three outputs as the memory host holds them.
std::string writtenBytes(const FullestDay& day) {
  writeOutputs(memoryHost(), day);
  std::string bytes;
  for (const std::string& path : {day.paths.pageScriptPath, day.paths.colourScreenPath, day.paths.plainScreenPath})
    bytes += memoryFiles().file(test::inWork(path)).value_or("");
  return bytes;
}

void BM_WriteOutputs(benchmark::State& state, HostChoice host) {
  Host& chosen = host();
  const FullestDay& day = fullestDay();
  for (auto _ : state) writeOutputs(chosen, day);
  std::string bytes = writtenBytes(day);
  countWork(state, static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')), bytes.size());
}
BENCHMARK_CAPTURE(BM_WriteOutputs, memory, memoryHost);
BENCHMARK_CAPTURE(BM_WriteOutputs, tmpfs, tmpfsHost);

}  // namespace
}  // namespace almanac::bench
