// The last line of --check: the configuration, today's month file, today's page.
#pragma once

#include <optional>
#include <string>

#include "check/findings.h"
#include "check/month_file_check.h"
#include "config/configuration.h"
#include "host/host.h"
#include "run/dry_run.h"

namespace almanac {

/// "ALMANAC.CFG: ok; JUL.DAT: 1,014 lines, 3 never shown; today 07/04: 2
/// birthdays, 3 events, celebration "Founders' Day"", or where today's run
/// stops.
std::string checkSummary(Host& host, const std::optional<Configuration>& config, const Findings& findings,
                         const MonthFileReport& todaysFile, const DryRun& todaysRun);

}  // namespace almanac
