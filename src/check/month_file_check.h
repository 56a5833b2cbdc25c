// A month file as a run loads and scans it: what stops the load, what runs
// lines together or shows wrongly, and the lines no day ever shows.
#pragma once

#include <optional>
#include <string>

#include "check/findings.h"
#include "config/configuration.h"
#include "host/host.h"
#include "select/line_table.h"

namespace almanac {

struct MonthFileReport {
  bool loaded = false;  // a run loads it whole
  bool missing = false;  // or a device: a run takes it for a missing file
  std::string notAFile;  // what stands at the name instead of a file
  LineTable lines;
  std::size_t neverShown = 0;
};

/// Month file `month` (1 to 12), loaded after `config` as a run loads it.
MonthFileReport checkMonthFile(Host& host, const std::optional<Configuration>& config, int month,
                               Findings& findings);

}  // namespace almanac
