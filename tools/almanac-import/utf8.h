// Code points of UTF-8 text.
#pragma once

#include <string_view>

namespace almanac::importer {

/// The code point at `position`, which moves past it. A byte that starts no
/// well-formed sequence is taken as a Latin-1 character, so that text in
/// that older encoding still comes through.
char32_t nextCodePoint(std::string_view text, std::size_t& position);

}  // namespace almanac::importer
