// almanac --check: reads the configuration, the twelve month files and
// YESTER.DAT as a run does, writes and runs nothing, names everything that
// would stop or spoil a run, and ends with a one-line summary of today.
#pragma once

#include "host/host.h"

namespace almanac {

/// Gives the exit status: 1 when a finding would stop or spoil a run, 0
/// otherwise (notes alone included).
int runCheck(Host& host);

}  // namespace almanac
