// Today's outputs: names a run cannot create, one file named twice.
#pragma once

#include "check/findings.h"
#include "config/configuration.h"
#include "host/host.h"

namespace almanac {

/// The outputs of a run today, under today's dated name on a dated run.
void checkOutputs(Host& host, const Configuration& config, Findings& findings);

}  // namespace almanac
