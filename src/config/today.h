// Today's weekday, date and month file.
#pragma once

#include <cstdint>
#include <string>

#include "textfile/channels.h"
#include "host/clock.h"
#include "textfile/weekday_file.h"

namespace almanac {

struct TodaysDate {
  LocalDate date;             // from the clock, once
  std::string monthFileName;  // "JUL.DAT", or empty for a month that is none
};

/// The first field of WEEKDAY.DAT, which the weekday program leaves behind.
std::int16_t readWeekday(Channels& channels);

TodaysDate readTodaysDate(ClockAndLocale& clock);

}  // namespace almanac
