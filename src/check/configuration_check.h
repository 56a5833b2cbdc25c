// ALMANAC.CFG as a run reads it: the records a run refuses or misreads.
#pragma once

#include <optional>

#include "check/findings.h"
#include "config/configuration.h"
#include "host/host.h"

namespace almanac {

/// The configuration a run reads, or nothing when a run cannot read it.
std::optional<Configuration> checkConfiguration(Host& host, Findings& findings);

}  // namespace almanac
