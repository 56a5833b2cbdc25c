// almanac --html: the colour page of a day as a web page, printed or put in
// place whole; nothing else is written and nothing is run.
#pragma once

#include <optional>
#include <string>

#include "host/host.h"

namespace almanac {

/// Prints the page of `date` as one HTML document, or replaces the host file
/// `outputPath` with it whole. Gives 0, or 1 when a run on that day would
/// stop or the file cannot be written, with nothing printed or written and
/// the standard error saying why.
int runHtml(Host& host, const LocalDate& date, const std::optional<std::string>& outputPath);

}  // namespace almanac
