// Plain ASCII for characters that code page 437 lacks.
#pragma once

#include <string>

namespace almanac::importer {

/// A close ASCII form of `codePoint`: the base letter of a Latin letter with
/// marks ("o" for o with double acute), a romanised Cyrillic letter, plain
/// punctuation for typographic punctuation; nothing for a combining mark;
/// "?" for anything else.
std::string asciiFormOf(char32_t codePoint);

}  // namespace almanac::importer
