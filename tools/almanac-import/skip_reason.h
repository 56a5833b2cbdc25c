// Why a line of a calendar file makes no month-file entry.
#pragma once

#include <string_view>

namespace almanac::importer {

enum class SkipReason {
  MovesByYear,     // Easter and its kin
  OneYearOnly,     // a date marked "*": it holds for one year
  Repeats,         // every month or every week
  OutsideMonth,    // a weekday date that some years falls in the next or the last month
  WeekdayEntry,    // a weekday date for a birthday or an event, which have no weekday key
  NoDay,           // a month without a day
  NoSuchDay,       // a day the month never has
  NoDate,          // nothing this importer reads as a date
  NoText,
};

/// Why, in a few words: "moves with the year (Easter and its kin)".
std::string_view reasonText(SkipReason reason);

/// Whether the line holds a date that moves and could not be placed: such
/// lines are listed always, the others only on request.
bool isUnplacedDate(SkipReason reason);

}  // namespace almanac::importer
