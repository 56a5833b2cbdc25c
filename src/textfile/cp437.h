// Code page 437, the character set of the texts in month files and on the
// pages: its table in both directions.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace almanac {

/// The character that `byte` stands for; bytes below 128 are ASCII.
char32_t cp437Character(unsigned char byte);

/// The byte that stands for `character`, if the code page has it.
std::optional<char> cp437Byte(char32_t character);

/// Control characters, 0 to 31 and 127: a page shows nothing of them.
bool isControl(char32_t character);

/// Whether `byte` is one of the shades (B0 to B2), box pieces (B3 to DA)
/// and blocks (DB to DF) that pictures are drawn with.
constexpr bool isLineOrBlock(unsigned char byte) { return byte >= 0xB0 && byte <= 0xDF; }

/// The most bytes a character takes in UTF-8.
constexpr std::size_t kLongestUtf8 = 4;

/// Puts `character` in UTF-8 at `out`, which has room for kLongestUtf8
/// bytes, and gives the end of it.
char* putUtf8(char* out, char32_t character);

/// Appends `character` to `out` in UTF-8.
void appendUtf8(std::string& out, char32_t character);

/// `cp437` in UTF-8: bytes 128 to 255 become the characters code page 437
/// shows for them; bytes below 128, control bytes and ESC among them, stay.
std::string cp437ToUtf8(std::string_view cp437);

}  // namespace almanac
