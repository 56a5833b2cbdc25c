// The sixteen colours of the PC text and graphics modes.
#pragma once

#include <string_view>

namespace almanac::fxcomp {

/// "#RRGGBB" of colour `number` mod 16: 0 black, 1 blue ... 7 light grey,
/// 8 dark grey ... 15 white.
std::string_view pcColour(int number);

}  // namespace almanac::fxcomp
