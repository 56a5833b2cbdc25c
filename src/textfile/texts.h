// The text operations: cut, join, compare.
#pragma once

#include <string>
#include <string_view>

namespace almanac {

std::string leftText(std::string_view s, int n);
std::string rightText(std::string_view s, int n);
/// n bytes from position `start`, 1 being the first byte.
std::string midText(std::string_view s, int start, int n);
/// Raises the illegal-call failure for a result longer than the text limit.
std::string joinTexts(std::string_view a, std::string_view b);
bool textsEqual(std::string_view a, std::string_view b);

}  // namespace almanac
