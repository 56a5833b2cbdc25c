// What a run needs today and cannot find or create.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "config/configuration.h"

namespace almanac {

struct MissingNeed {
  std::string what;      // "configuration", "output directory", ...
  std::string dosPath;   // C:\...
  std::string hostPath;  // where it resolves to on the host
  std::string problem;
};

/// The needs of a run today with `config` (nothing when the configuration
/// itself could not be read).
std::vector<MissingNeed> missingNeeds(Channels& channels, const std::optional<Configuration>& config);

}  // namespace almanac
