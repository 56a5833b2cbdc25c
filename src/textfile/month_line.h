// The layout of a month-file line, for the scan that reads it, the importer
// that writes it, --check that explains it and the benchmarks that make it:
// the key (the category letter and MMDD), character 6, which nothing looks
// at, and for a celebration character 7, a blank for every year or the
// weekday digit 0 to 6; then the text a run shows.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "textfile/category.h"

namespace almanac {

/// The key: the category letter, then MMDD from the second character.
constexpr std::size_t kKeyLength = 5;
constexpr std::size_t kMonthDigitsAt = 1;
constexpr std::size_t kDayDigitsAt = 3;
/// Character 7 of a celebration: a blank or the weekday digit.
constexpr std::size_t kWeekdayDigitAt = 6;

/// Where the text a run shows begins: character 6 for a birthday or an
/// event, character 8 for a celebration.
constexpr std::size_t shownTextStart(Category category) { return category == Category::Celebration ? 7 : 5; }

/// The text a run shows of `line` of `category`; empty when the line ends
/// before it.
inline std::string_view shownText(std::string_view line, Category category) {
  std::size_t start = shownTextStart(category);
  return line.size() >= start ? line.substr(start) : std::string_view{};
}

/// A line's start up to its text: the key of `monthAndDay` ("MMDD"),
/// character 6 (`sixth`) and for a celebration character 7, the digit of
/// `weekday` or a blank for every year.
std::string lineHead(Category category, std::string_view monthAndDay, std::optional<int> weekday = std::nullopt,
                     char sixth = ' ');

}  // namespace almanac
