#include "show/show_date.h"

#include <array>
#include <cstddef>

namespace almanac {
namespace {

/// The number in `count` digits at `at`, or -1.
int digitsAt(std::string_view text, std::size_t at, std::size_t count) {
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

/// Whether `text` has `form`: 'd' a digit, any other character itself.
bool hasForm(std::string_view text, std::string_view form) {
  if (text.size() != form.size()) return false;
  for (std::size_t i = 0; i < form.size(); ++i)
    if (form[i] == 'd' ? digitsAt(text, i, 1) < 0 : text[i] != form[i]) return false;
  return true;
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysIn(int year, int month) {
  constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

std::optional<LocalDate> dateOf(int year, int month, int day) {
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > daysIn(year, month)) return std::nullopt;
  return LocalDate{year, month, day, weekdayOf(year, month, day)};
}

}  // namespace

int weekdayOf(int year, int month, int day) {
  constexpr std::array<int, 12> kMonthShift{0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  if (month < 3) year -= 1;
  return (year + year / 4 - year / 100 + year / 400 + kMonthShift[static_cast<std::size_t>(month - 1)] + day) % 7;
}

std::optional<LocalDate> showDate(std::string_view text, const LocalDate& today) {
  if (hasForm(text, "dd/dd")) return dateOf(today.year, digitsAt(text, 0, 2), digitsAt(text, 3, 2));
  if (hasForm(text, "dd-dd-dddd")) return dateOf(digitsAt(text, 6, 4), digitsAt(text, 0, 2), digitsAt(text, 3, 2));
  if (hasForm(text, "dddd-dd-dd")) return dateOf(digitsAt(text, 0, 4), digitsAt(text, 5, 2), digitsAt(text, 8, 2));
  return std::nullopt;
}

}  // namespace almanac
