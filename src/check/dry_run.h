// A whole run on a sandbox: what a run on a given day would do, with
// nothing written, deleted or run.
#pragma once

#include <optional>
#include <string>

#include "run/run.h"

namespace almanac {

/// A month file's bytes put in place of the file on the disk.
struct StandIn {
  std::string name;
  std::string bytes;
};

/// Where a run on `date` would stop, or nothing. The weekday program, when
/// a run would find it, leaves the weekday of `date`.
std::optional<RunStop> dryRun(Host& host, const LocalDate& date, const std::optional<StandIn>& standIn = {});

/// "step 9 (open outputs)".
std::string stepText(const RunStop& stop);

}  // namespace almanac
