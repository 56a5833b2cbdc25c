// Why a month-file line matches the key of no day of its file's month, in
// words for the operator.
#pragma once

#include <string>
#include <string_view>

namespace almanac {

/// For a line that no day's keys match, what is amiss with its beginning.
std::string keyHint(std::string_view line, int month);

}  // namespace almanac
