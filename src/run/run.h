// One run: the eighteen steps in their fixed order.
#pragma once

#include "host/host.h"

namespace almanac {

/// Runs the whole sequence on `host`; gives the exit status, 0 or 255.
int runAlmanac(Host& host);

}  // namespace almanac
