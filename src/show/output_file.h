// Where --html and --json put what they make: the standard output, or the
// host file --output names, whole.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/host.h"

namespace almanac {

/// Prints `bytes`, or puts them in the host file `outputPath` as given,
/// whole (published_file.h); `what` names them for the standard error: "the
/// page". Gives 0, or 1 when the file cannot be written, the standard error
/// saying why. Temporary files a killed run left beside it are named there
/// as they are removed.
int printOrPublish(Host& host, std::string_view what, const std::string& bytes,
                   const std::optional<std::string>& outputPath);

}  // namespace almanac
