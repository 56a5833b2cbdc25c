// almanac --show: the colour page of a day, exactly as a run on that day
// would write it, printed instead of written; nothing is written or run.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/host.h"
#include "run/dry_run.h"
#include "show/show_date.h"

namespace almanac {

/// What a run on a day shows: its colour screen file and the entries on it.
struct PreviewedDay {
  std::string colourPage;
  std::vector<PageEntry> entries;  // top to bottom
};

/// The day a run on `date` shows, made by that run's own steps on a sandbox
/// over `host`; or nothing, once the standard error says how and where that
/// run stops.
std::optional<PreviewedDay> previewDay(Host& host, const LocalDate& date);

/// The colour screen file a run on `date` writes, made by that run's own
/// steps on a sandbox over `host`; or nothing, once the standard error says
/// how and where that run stops.
std::optional<std::string> previewColourPage(Host& host, const LocalDate& date);

/// Prints the page of `date` and gives the exit status: 0, or 1 when a run
/// on that day would stop (how and where go to the standard error).
int runShow(Host& host, const LocalDate& date);

}  // namespace almanac
