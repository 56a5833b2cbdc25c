// External commands, run through the command interpreter and waited for.
#pragma once

#include <string_view>

#include "host/programs.h"

namespace almanac {

constexpr std::size_t kLongestCommand = 124;

/// Raises the illegal-call failure for a command text of more than 124 bytes.
void runCommand(Programs& programs, std::string_view command);

}  // namespace almanac
