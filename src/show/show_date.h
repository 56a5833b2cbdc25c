// The day almanac --show is asked for.
#pragma once

#include <optional>
#include <string_view>

#include "host/host.h"

namespace almanac {

/// `text` as MM/DD (in the year of `today`), MM-DD-YYYY or YYYY-MM-DD, its
/// weekday computed; nothing for any other text or a day the calendar lacks.
std::optional<LocalDate> showDate(std::string_view text, const LocalDate& today);

/// 0 Sunday to 6 Saturday, by the Gregorian calendar.
int weekdayOf(int year, int month, int day);

}  // namespace almanac
