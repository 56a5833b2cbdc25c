// What a text holds that the board's screens cannot show as meant.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace almanac {

/// A UTF-8 sequence of two to four bytes in a text; code page 437 shows
/// each of its bytes as a character of its own.
struct Utf8Sequence {
  std::size_t at;
  std::size_t length;
};

/// The first UTF-8 sequence of `text` when the text reads as UTF-8: every
/// byte above 127 belongs to a whole sequence, and not every sequence is a
/// pair of code page 437 box pieces standing apart from letters ("\xC4\xBF",
/// the corner of a box), which box art holds where no UTF-8 text would.
std::optional<Utf8Sequence> utf8Reading(std::string_view text);

/// The bytes as hexadecimal pairs, "E2 80 94".
std::string hexBytes(std::string_view bytes);

/// The columns `text` takes on a screen: one a byte, escape sequences
/// (ESC [ ... letter) and other control bytes none.
std::size_t screenColumns(std::string_view text);

/// "07/04".
std::string monthDayText(int month, int day);

/// 1014 as "1,014".
std::string groupedNumber(std::size_t number);

/// "1 birthday", "2 birthdays".
std::string counted(std::size_t count, std::string_view noun);

}  // namespace almanac
