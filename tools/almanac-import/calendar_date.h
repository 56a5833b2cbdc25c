// The date field of a calendar line: the text before its first tab.
#pragma once

#include <optional>
#include <string_view>

#include "almanac-import/entry.h"

namespace almanac::importer {

/// The one day of every year that `field` names: "07/04", "7/4", "Jul 4",
/// "July 04", "4 Jul", "Jul. 4", "Jul/4", or "25/12" where the first number
/// cannot be a month. Nothing for a date that moves or repeats (weekdays,
/// "Easter-2", "May Sun+2", "*" months, a trailing "*" that marks a date of
/// one year only), for a month or a day alone, and for days the month lacks.
std::optional<MonthDay> fixedDateOf(std::string_view field);

}  // namespace almanac::importer
