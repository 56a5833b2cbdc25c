// The system date as a text.
#pragma once

#include <string>

#include "host/host.h"

namespace almanac {

/// Today as "MM-DD-YYYY", asked afresh.
std::string systemDateText(Host& host);

/// A date as "MM-DD-YYYY".
std::string dateTextOf(const LocalDate& date);

}  // namespace almanac
