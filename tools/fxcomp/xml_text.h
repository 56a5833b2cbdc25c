// Code page 437 texts as XML character data.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace almanac::fxcomp {

/// The characters that `cp437` shows: control bytes (0 to 31 and 127) show
/// nothing.
std::size_t shownCharacters(std::string_view cp437);

/// Puts `cp437` at the end of `out` in UTF-8, its markup characters
/// escaped, its control bytes left out.
void appendXmlText(std::string& out, std::string_view cp437);

}  // namespace almanac::fxcomp
