// A path as an operator types it in a command a report prints.
#pragma once

#include <string>

namespace almanac {

/// The path as one word for a POSIX shell: as it is when it holds nothing a
/// shell reads otherwise, else between single quotes.
std::string shellWord(const std::string& path);

}  // namespace almanac
