// A day as the web page and its entries in JSON name it.
#pragma once

#include <string>

#include "host/host.h"

namespace almanac {

/// "Monday 4 July 1994".
std::string longDateText(const LocalDate& date);

/// "1994-07-04", as HTML's <time> and JSON have it.
std::string isoDateText(const LocalDate& date);

}  // namespace almanac
