// What a run needs today and cannot find or create.
#pragma once

#include <optional>

#include "check/findings.h"
#include "config/configuration.h"
#include "host/host.h"

namespace almanac {

/// The files, directory and programs a run today needs, with `config` (or
/// nothing when the configuration itself could not be read).
void checkNeeds(Host& host, const std::optional<Configuration>& config, Findings& findings);

}  // namespace almanac
