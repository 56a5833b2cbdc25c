/*
 * Reads a date in one of three forms and checks it against the calendar. showDate picks the form
 * and cuts out the numbers; dateOf lets whyNoDay test them, then adds the weekday or passes the
 * reason on. A text without a date's form gives neither a date nor a reason.
 */
#include "show/show_date.h"

#include <array>
#include <cstddef>

#include "textfile/month_table.h"

namespace almanac {
namespace {

/// The number in `count` digits at `at`, or -1.
int digitsAt(std::string_view text, std::size_t at, std::size_t count) {
  // The caller makes sure that `text` reaches `at` + `count`. At most four digits are asked for,
  // so the value cannot overflow.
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

/// The number of one or two digits that is all of `text`, or -1.
int shortNumber(std::string_view text) {
  if (text.empty() || text.size() > 2) return -1;
  return digitsAt(text, 0, text.size());
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysIn(int year, int month) { return month == 2 && !isLeapYear(year) ? 28 : longestMonth(month); }

/// Why no day of the calendar is `year`, `month`, `day`; empty for a day.
std::string whyNoDay(int year, int month, int day) {
  if (month < 1 || month > 12) return "there is no month " + std::to_string(month);
  if (day < 1 || day > longestMonth(month)) return monthNameOf(month) + " has no day " + std::to_string(day);
  if (year < 1) return "there is no year 0";
  if (day <= daysIn(year, month)) return {};
  // The day fits the month's longest form by now, so the search ends at a leap year at the latest:
  // from 1897 it passes 1900, which is none, and stops at 1904.
  int next = year + 1;
  while (day > daysIn(next, month)) ++next;
  return std::to_string(year) + " has no " + monthNameOf(month) + " " + std::to_string(day) +
         "; the next year that has one is " + std::to_string(next);
}

AskedDate dateOf(int year, int month, int day) {
  std::string why = whyNoDay(year, month, day);
  if (!why.empty()) return {std::nullopt, why};
  return {LocalDate{year, month, day, weekdayOf(year, month, day)}, {}};
}

}  // namespace

int weekdayOf(int year, int month, int day) {
  constexpr std::array<int, 12> kMonthShift{0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  // January and February count with the year before, which puts the leap day at the end of the
  // counted year. 1996-02-29 gives 1995 + 498 - 19 + 4 + 3 + 29 = 2510, and 2510 % 7 is 4, a
  // Thursday.
  if (month < 3) year -= 1;
  return (year + year / 4 - year / 100 + year / 400 + kMonthShift[static_cast<std::size_t>(month - 1)] + day) % 7;
}

AskedDate showDate(std::string_view text, const LocalDate& today) {
  std::size_t slash = text.find('/');
  if (slash != std::string_view::npos) {
    // "6/" leaves an empty day and "1/2/3" the day "2/3"; shortNumber gives -1 for both.
    int month = shortNumber(text.substr(0, slash)), day = shortNumber(text.substr(slash + 1));
    if (month < 0 || day < 0) return {};
    return dateOf(today.year, month, day);
  }
  // The form is tested first, so the fixed positions are sure to hold digits.
  if (hasForm(text, "dd-dd-dddd")) return dateOf(digitsAt(text, 6, 4), digitsAt(text, 0, 2), digitsAt(text, 3, 2));
  if (hasForm(text, "dddd-dd-dd")) return dateOf(digitsAt(text, 0, 4), digitsAt(text, 5, 2), digitsAt(text, 8, 2));
  return {};
}

}  // namespace almanac
