// The day almanac --show is asked for.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/host.h"

namespace almanac {

/// What a date on the command line names.
struct AskedDate {
  std::optional<LocalDate> date;  // its weekday computed
  /// Why a text of a date's form names no day of the calendar, as "1994 has
  /// no February 29; the next year that has one is 1996"; empty when there
  /// is a date, and for a text of no date's form.
  std::string noSuchDay;
};

/// `text` as M/D (the month and the day of one or two digits each, in the
/// year of `today`), MM-DD-YYYY or YYYY-MM-DD.
AskedDate showDate(std::string_view text, const LocalDate& today);

/// 0 Sunday to 6 Saturday, by the Gregorian calendar.
int weekdayOf(int year, int month, int day);

}  // namespace almanac
