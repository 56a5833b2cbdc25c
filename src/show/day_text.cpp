/*
 * Writes a date in two forms, one with names for reading and one in figures.
 */
#include "show/day_text.h"

#include <array>

#include "textfile/month_table.h"
#include "textfile/system_date.h"

namespace almanac {
namespace {

constexpr std::array<const char*, 7> kWeekdayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                   "Thursday", "Friday", "Saturday"};

}  // namespace

std::string longDateText(const LocalDate& date) {
  // Weekdays count from 0 for Sunday; `at` throws on a number above 6 instead of reading past the
  // table.
  return std::string(kWeekdayNames.at(static_cast<std::size_t>(date.weekday))) + " " + std::to_string(date.day) + " " +
         monthNameOf(date.month) + " " + std::to_string(date.year);
}

// Month and day are padded, the year is not.
std::string isoDateText(const LocalDate& date) {
  return std::to_string(date.year) + "-" + twoDigits(date.month) + "-" + twoDigits(date.day);
}

}  // namespace almanac
