// The date field of a calendar line: the text before its tab.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "almanac-import/skip_reason.h"

namespace almanac::importer {

/// The days of one month that a date can fall on.
struct CalendarDate {
  int month = 0;     // 1 to 12
  int firstDay = 0;  // 1 to 31
  int lastDay = 0;   // the first day for a date that never moves
  /// For a date that floats, 0 Sunday to 6 Saturday: it is the one of the
  /// days that is this weekday.
  std::optional<int> weekday;
};

/// What a calendar file has said about how it writes dates.
struct DateWords {
  /// The language of its month names besides English, "ru"; empty for none.
  std::string language;
  /// Lower-case names that it gave to Easter and its kin ("pasen" from
  /// "Easter=Pasen"), besides their English ones.
  std::vector<std::string> movingFeasts;
};

/// The date that `field` names: one day of every year ("07/04", "7/4",
/// "Jul 4", "4 July", "Jul. 4", "25/12" where the first number cannot be a
/// month), or a weekday of a month ("11/ThuFourth", "05/MonLast",
/// "May Sun+2", "11/Wed+3", "SunThird Sep", "Oct/SatFirst-2"). For any
/// other field, why it names no such date.
std::variant<CalendarDate, SkipReason> calendarDateOf(std::string_view field, const DateWords& words);

}  // namespace almanac::importer
