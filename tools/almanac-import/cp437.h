// Entry texts for the month files, which hold code page 437.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace almanac::importer {

/// `utf8` in code page 437: each character as that code page has it, else
/// its ASCII form, else "?"; control characters, tabs among them, become
/// blanks. Nothing is left out and nothing is cut.
std::string toCp437(std::string_view utf8);

/// The characters of `utf8` that toCp437() writes as "?": neither the code
/// page nor ASCII has a form for them (Thai, Georgian).
std::size_t charactersLacking(std::string_view utf8);

}  // namespace almanac::importer
