// almanac --show: the colour page of a day, exactly as a run on that day
// would write it, printed instead of written; nothing is written or run.
#pragma once

#include "host/host.h"
#include "show/show_date.h"

namespace almanac {

/// Prints the page of `date` and gives the exit status: 0, or 1 when a run
/// on that day would stop (the failure goes to the standard error).
int runShow(Host& host, const LocalDate& date);

}  // namespace almanac
