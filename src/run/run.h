// One run: the eighteen steps in their fixed order.
#pragma once

#include <memory>
#include <optional>

#include "output/output_paths.h"
#include "host/failure.h"
#include "host/host.h"
#include "select/entries.h"

namespace almanac {

/// Where a run stopped.
struct RunStop {
  Failure failure;
  int step;
  const char* stepName;
};

/// Runs the whole sequence on `host`; gives the exit status, 0 or 255.
int runAlmanac(Host& host);

/// How a run without the fatal path's report and key wait ended.
struct TriedRun {
  std::optional<RunStop> stop;  // nothing after a normal end
  OutputPaths outputs;          // today's outputs, once the run has worked them out
};

/// Runs the whole sequence on `host` without the fatal path's report and
/// key wait; `chosen`, when given, sees each entry the scan chooses as the
/// outputs get it.
TriedRun tryRun(Host& host, const EntryWriter& chosen = {});

struct RunState;

/// A run whose steps are performed a few at a time, for the benchmarks that
/// time some of the run's own steps on their own.
class SteppedRun {
 public:
  explicit SteppedRun(Host& host, EntryWriter chosen = {});
  ~SteppedRun();
  SteppedRun(const SteppedRun&) = delete;
  SteppedRun& operator=(const SteppedRun&) = delete;

  /// Performs the steps numbered `first` to `last` in order, up to the first
  /// that fails.
  std::optional<RunStop> perform(int first, int last);
  /// Today's outputs, once the run has worked them out.
  OutputPaths outputs() const;

 private:
  std::unique_ptr<RunState> state_;
};

}  // namespace almanac
