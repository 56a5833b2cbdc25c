/*
 * Gives the words for each reason a calendar line is skipped, and tells dates that move from lines
 * that are merely unusable.
 */
#include "almanac-import/skip_reason.h"

namespace almanac::importer {

std::string_view reasonText(SkipReason reason) {
  // Without a default label, a compiler that warns of unhandled enumerators can point at a new
  // one.
  switch (reason) {
    case SkipReason::MovesByYear: return "moves with the year (Easter and its kin)";
    case SkipReason::OneYearOnly: return "a date of one year only (marked *)";
    case SkipReason::Repeats: return "repeats every month or every week";
    case SkipReason::OutsideMonth: return "falls in another month in some years";
    case SkipReason::WeekdayEntry: return "a weekday date, which only a celebration can have";
    case SkipReason::NoDay: return "a month without a day";
    case SkipReason::NoSuchDay: return "a day the month never has";
    case SkipReason::NoDate: return "no date that the importer knows";
    case SkipReason::NoText: return "no text";
  }
  // Reached only by a value outside the enumerators, as each of them returns above.
  return "";
}

bool isUnplacedDate(SkipReason reason) {
  return reason == SkipReason::MovesByYear || reason == SkipReason::OneYearOnly || reason == SkipReason::Repeats ||
         reason == SkipReason::OutsideMonth || reason == SkipReason::WeekdayEntry;
}

}  // namespace almanac::importer
