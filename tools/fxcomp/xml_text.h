// Code page 437 texts as XML character data.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace almanac::fxcomp {

/// The characters that `cp437` shows: control bytes (0 to 31 and 127) show
/// nothing.
std::size_t shownCharacters(std::string_view cp437);

/// The most bytes one character takes as XML text: "&quot;".
constexpr std::size_t kLongestXmlCharacter = 6;

/// Puts the code page 437 byte `byte` at `out`, which has room for
/// kLongestXmlCharacter bytes, in UTF-8, a markup character escaped, a
/// control byte left out; gives the end of what it put.
char* putXmlCharacter(char* out, unsigned char byte);

/// Puts `cp437` at the end of `out` in UTF-8, its markup characters
/// escaped, its control bytes left out.
void appendXmlText(std::string& out, std::string_view cp437);

}  // namespace almanac::fxcomp
