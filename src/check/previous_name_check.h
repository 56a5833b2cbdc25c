// YESTER.DAT and the outputs of earlier days: what a dated run deletes, and
// what stays behind for good.
#pragma once

#include "check/findings.h"
#include "config/configuration.h"
#include "host/host.h"

namespace almanac {

/// On a dated configuration, what the next run makes of YESTER.DAT.
void checkPreviousName(Host& host, const Configuration& config, Findings& findings);

/// Files of the output directory with a dated name that no later run will
/// remove: every dated run deletes only the day that YESTER.DAT names.
void checkEarlierOutputs(Host& host, const Configuration& config, Findings& findings);

}  // namespace almanac
