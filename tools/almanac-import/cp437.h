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

/// What toCp437() changes of a text, by the characters it writes otherwise.
struct Cp437Changes {
  std::size_t asciiForms = 0;     // lacking in the code page, written in ASCII ("Novyy god")
  std::size_t questionMarks = 0;  // lacking in ASCII as well, written as "?" (Thai, Georgian)
  std::size_t blanks = 0;         // control characters, tabs among them, written as blanks

  bool any() const { return asciiForms + questionMarks + blanks > 0; }
};

Cp437Changes cp437Changes(std::string_view utf8);

}  // namespace almanac::importer
