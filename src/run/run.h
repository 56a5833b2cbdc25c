// One run: the eighteen steps in their fixed order.
#pragma once

#include <optional>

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

/// Runs the whole sequence on `host` without the fatal path's report and
/// key wait: where it stopped, or nothing after a normal end.
std::optional<RunStop> tryRun(Host& host);

}  // namespace almanac
