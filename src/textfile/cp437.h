// Code page 437, the character set of the board's files and screens.
#pragma once

#include <string>
#include <string_view>

namespace almanac {

/// `cp437` in UTF-8: bytes 128 to 255 become the characters code page 437
/// shows for them; bytes below 128, control bytes and ESC among them, stay.
std::string cp437ToUtf8(std::string_view cp437);

}  // namespace almanac
