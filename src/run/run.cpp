#include "run/run.h"

#include <new>

#include "config/configuration.h"
#include "config/dated_name.h"
#include "config/entry_keys.h"
#include "config/output_paths.h"
#include "config/today.h"
#include "output/page_script.h"
#include "output/screen_files.h"
#include "run/console.h"
#include "run/fatal.h"
#include "run/start_screen.h"
#include "select/entries.h"
#include "select/month_file.h"
#include "textfile/channels.h"

namespace almanac {
namespace {

/// What one run holds from step to step.
struct RunState {
  explicit RunState(Host& host) : host(host), channels(host, store), console(host) {}

  Host& host;
  TextStore store;
  Channels channels;
  Console console;

  Configuration config;
  std::int16_t weekdayNumber = 0;
  TodaysDate today;
  LineTable lines;
  OutputPaths paths;
  EntryKeys keys;
};

struct Step {
  int number;  // makes the location of a failure at this step
  const char* name;
  void (*action)(RunState&);
};

void openOutputs(RunState& run) {
  run.paths = makeOutputPaths(run.config);
  checkOutputsDistinct(run.channels, run.paths);
  if (run.config.pageScriptOn()) openPageScript(run.channels, run.paths.pageScriptPath);
  openScreenFiles(run.channels, run.paths.colourScreenPath, run.paths.plainScreenPath);
}

void writeEntry(RunState& run, const ChosenEntry& entry) {
  writePageEntry(run.channels, run.config, entry.category, entry.y, entry.text);
  writeColourEntry(run.channels, run.config, entry.category, entry.slot, entry.text);
  writePlainEntry(run.channels, entry.category, entry.slot, entry.text);
}

/// One run, top to bottom.
constexpr Step kSteps[] = {
    {1, "clear screen", [](RunState& run) { clearScreen(run.console); }},
    {2, "weekday command", [](RunState& run) { runWeekdayCommand(run.host); }},
    {3, "configuration", [](RunState& run) { run.config = readConfiguration(run.channels); }},
    {4, "start-up screen", [](RunState& run) { showStartScreen(run.console); }},
    {5, "weekday", [](RunState& run) { run.weekdayNumber = readWeekday(run.channels); }},
    {6, "date and month file", [](RunState& run) { run.today = readTodaysDate(run.host); }},
    {7, "load", [](RunState& run) { run.lines = loadMonthFile(run.channels, run.today.monthFileName); }},
    {8, "dated names", [](RunState& run) { applyDatedName(run.channels, run.config, run.today.dateText); }},
    {9, "open outputs", openOutputs},
    {10, "page-script header",
     [](RunState& run) {
       if (run.config.pageScriptOn()) writePageHeader(run.channels, run.config);
     }},
    {11, "screen-file headers",
     [](RunState& run) {
       writeColourHeader(run.channels, run.config);
       writePlainHeader(run.channels);
     }},
    {12, "keys", [](RunState& run) { run.keys = buildEntryKeys(run.today.dateText, run.weekdayNumber); }},
    {13, "scan",
     [](RunState& run) {
       scanEntries(run.lines, run.keys, [&run](const ChosenEntry& entry) { writeEntry(run, entry); });
     }},
    {14, "page-script trailer",
     [](RunState& run) {
       if (run.config.pageScriptOn()) writePageTrailer(run.channels, run.config);
     }},
    {15, "screen-file trailers",
     [](RunState& run) {
       writeColourTrailer(run.channels, run.config);
       writePlainTrailer(run.channels, run.config);
     }},
    {16, "close",
     [](RunState& run) {
       if (run.config.pageScriptOn()) closePageScript(run.channels);
       closeScreenFiles(run.channels);
     }},
    {17, "page compile",
     [](RunState& run) {
       if (run.config.pageScriptOn()) runPageCompiler(run.host, run.config);
     }},
    {18, "end", [](RunState& run) { endRun(run.channels); }},
};

/// The steps in order, up to the first that fails.
std::optional<RunStop> performSteps(RunState& run) {
  for (const Step& step : kSteps) {
    try {
      step.action(run);
    } catch (const Failure& failure) {
      return RunStop{failure, step.number, step.name};
    } catch (const std::bad_alloc&) {
      return RunStop{Failure{FailureKind::OutOfMemory}, step.number, step.name};
    }
  }
  return std::nullopt;
}

}  // namespace

int runAlmanac(Host& host) {
  RunState run(host);
  std::optional<RunStop> stop = performSteps(run);
  return stop ? stopWithFailure(run.channels, stop->failure, stop->step) : 0;
}

TriedRun tryRun(Host& host) {
  RunState run(host);
  std::optional<RunStop> stop = performSteps(run);
  if (stop) run.channels.closeAllQuietly();
  return {stop, run.paths};
}

}  // namespace almanac
