// One run: the eighteen steps in their fixed order.
#pragma once

#include <optional>

#include "config/output_paths.h"
#include "host/failure.h"
#include "host/host.h"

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
/// key wait.
TriedRun tryRun(Host& host);

}  // namespace almanac
