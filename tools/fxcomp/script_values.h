// The values that stand in the fields of a page script.
#pragma once

#include <optional>
#include <string_view>

#include "fxcomp/page.h"

namespace almanac::fxcomp {

/// A number, also in the number format: an optional sign character (blank
/// or "-"), the digits, an optional trailing blank. " 45 " and "-3 " are 45
/// and -3; "", "+4" and "4 5" are no numbers.
std::optional<int> scriptNumber(std::string_view field);

/// The font of that name: SYS_8X16 or TINY_6X6.
std::optional<FontShape> fontNamed(std::string_view name);

/// The colour code at the front of a BIT text, "{7}", or empty when the
/// text does not start with a code. A "{" with no "}" after it is text.
std::string_view colourCodeOf(std::string_view text);

/// The colour that a code stands for, 1 to 15; nothing for any other code.
std::optional<int> colourOfCode(std::string_view code);

}  // namespace almanac::fxcomp
