// The number format: a sign character (blank or "-"), the digits, a blank.
#pragma once

#include <cstdint>
#include <string>

namespace almanac {

std::string formatNumber(std::int32_t value);
/// A real, rounded to 7 significant digits, in fixed or exponent form.
std::string formatNumber(float value);

}  // namespace almanac
