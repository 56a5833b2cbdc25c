// A date as the texts that name things after it.
#pragma once

#include <string>

#include "host/host.h"

namespace almanac {

/// A date as "MM-DD-YYYY".
std::string dateTextOf(const LocalDate& date);

/// The last two digits of a number: "07" for 7, "94" for 1994.
std::string twoDigits(int number);

/// A date's month and day as "MMDD", as the month file's keys have them.
std::string monthDayDigits(const LocalDate& date);

}  // namespace almanac
