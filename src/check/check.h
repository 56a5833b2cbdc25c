// almanac --check: reads the configuration and the twelve month files in the
// current directory, writes and runs nothing, and reports what a run would
// trip over.
#pragma once

#include "host/host.h"

namespace almanac {

/// Gives the exit status: 0 when nothing was found, 1 otherwise.
int runCheck(Host& host);

}  // namespace almanac
