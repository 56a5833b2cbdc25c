#include "run/run.h"

#include <new>
#include <utility>

#include "config/configuration.h"
#include "config/dated_name.h"
#include "config/entry_keys.h"
#include "config/today.h"
#include "output/output_paths.h"
#include "output/page_script.h"
#include "run/console.h"
#include "run/fatal.h"
#include "run/start_screen.h"
#include "select/entries.h"
#include "select/month_file.h"
#include "textfile/channels.h"
#include "textfile/command.h"

namespace almanac {

/// What one run holds from step to step.
struct RunState {
  RunState(Host& host, EntryWriter chosen)
      : host(host), channels(host, store), console(host), chosen(std::move(chosen)) {}

  Host& host;
  TextStore store;
  Channels channels;
  Console console;

  Configuration config;  // as read at step 3, never changed after
  std::int16_t weekdayNumber = 0;
  TodaysDate today;
  LineTable lines;
  std::string todaysName;            // the base name of today's outputs
  std::optional<OutputPaths> paths;  // worked out at step 8 on a dated run, else at step 9
  EntryKeys keys;
  EntryWriter chosen;  // may be empty
};

namespace {

struct Step {
  int number;  // makes the location of a failure at this step
  const char* name;
  void (*action)(RunState&);
};

/// On a dated run the outputs take the day's name; what opening them would
/// stop at stops the run here, before anything is rewritten or deleted.
/// Then the previous name is remembered and the previous outputs removed.
void settleDatedNames(RunState& run) {
  run.todaysName = todaysBaseName(run.config, run.today.date);
  if (!isDatedRun(run.config)) return;
  std::string previous = readPreviousName(run.channels);
  run.paths = makeOutputPaths(run.config, run.todaysName);
  checkOutputPaths(run.channels, *run.paths);
  // Only a name this program gave can name files of its own to remove.
  bool ours = isDatedName(previous);
  if (ours) writePreviousNameFile(run.channels, run.config, previous);
  rewriteYesterFile(run.channels, run.todaysName);
  if (ours) runCommand(run.host, deleteCommand(run.config, previous));
}

void openOutputs(RunState& run) {
  if (!run.paths) {
    run.paths = makeOutputPaths(run.config, run.todaysName);
    checkOutputsDistinct(run.channels, *run.paths);
  }
  for (const OutputPath& out : run.paths.value()) run.channels.openForWriting(out.path, out.output->channel);
}

void writeHeaders(RunState& run, OutputSteps steps) {
  for (const OutputPath& out : run.paths.value())
    if (out.output->steps == steps) out.output->writeHeader(run.channels, out.output->channel, run.config);
}

void writeEntry(RunState& run, const ChosenEntry& entry) {
  for (const OutputPath& out : run.paths.value())
    out.output->writeEntry(run.channels, out.output->channel, run.config, entry);
  if (run.chosen) run.chosen(entry);
}

void writeTrailers(RunState& run, OutputSteps steps) {
  for (const OutputPath& out : run.paths.value())
    if (out.output->steps == steps) out.output->writeTrailer(run.channels, out.output->channel, run.config);
}

void closeOutputs(RunState& run) {
  for (const OutputPath& out : run.paths.value()) run.channels.closeChannel(out.output->channel);
}

/// One run, top to bottom.
constexpr Step kSteps[] = {
    {1, "clear screen", [](RunState& run) { clearScreen(run.console); }},
    {2, "weekday command", [](RunState& run) { runCommand(run.host, kWeekdayCommand); }},
    {3, "configuration", [](RunState& run) { run.config = readConfiguration(run.channels); }},
    {4, "start-up screen", [](RunState& run) { showStartScreen(run.console); }},
    {5, "weekday", [](RunState& run) { run.weekdayNumber = readWeekday(run.channels); }},
    {6, "date and month file", [](RunState& run) { run.today = readTodaysDate(run.host); }},
    {7, "load", [](RunState& run) { run.lines = loadMonthFile(run.channels, run.today.monthFileName); }},
    {8, "dated names", settleDatedNames},
    {9, "open outputs", openOutputs},
    {10, "page-script header", [](RunState& run) { writeHeaders(run, OutputSteps::PageScript); }},
    {11, "screen-file headers", [](RunState& run) { writeHeaders(run, OutputSteps::ScreenFiles); }},
    {12, "keys", [](RunState& run) { run.keys = buildEntryKeys(run.today.date, run.weekdayNumber); }},
    {13, "scan",
     [](RunState& run) {
       scanEntries(run.lines, run.keys, [&run](const ChosenEntry& entry) { writeEntry(run, entry); });
     }},
    {14, "page-script trailer", [](RunState& run) { writeTrailers(run, OutputSteps::PageScript); }},
    {15, "screen-file trailers", [](RunState& run) { writeTrailers(run, OutputSteps::ScreenFiles); }},
    {16, "close", closeOutputs},
    {17, "page compile",
     [](RunState& run) {
       if (run.config.pageScriptOn()) runCommand(run.host, pageCompileCommand(run.config, run.todaysName));
     }},
    {18, "end", [](RunState& run) { endRun(run.channels); }},
};

/// The steps numbered `first` to `last` in order, up to the first that fails.
std::optional<RunStop> performSteps(RunState& run, int first = 1, int last = 18) {
  for (const Step& step : kSteps) {
    if (step.number < first || step.number > last) continue;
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
  RunState run(host, {});
  std::optional<RunStop> stop = performSteps(run);
  return stop ? stopWithFailure(run.host, run.channels, stop->failure, stop->step) : 0;
}

SteppedRun::SteppedRun(Host& host, EntryWriter chosen)
    : state_(std::make_unique<RunState>(host, std::move(chosen))) {}

SteppedRun::~SteppedRun() = default;

std::optional<RunStop> SteppedRun::perform(int first, int last) {
  std::optional<RunStop> stop = performSteps(*state_, first, last);
  if (stop) state_->channels.closeAllQuietly();
  return stop;
}

OutputPaths SteppedRun::outputs() const { return state_->paths.value_or(OutputPaths{}); }

TriedRun tryRun(Host& host, const EntryWriter& chosen) {
  SteppedRun run(host, chosen);
  std::optional<RunStop> stop = run.perform(1, 18);
  return {stop, run.outputs()};
}

}  // namespace almanac
