// Today's weekday, date and month file.
#pragma once

#include <cstdint>
#include <string>

#include "textfile/channels.h"

namespace almanac {

struct TodaysDate {
  std::string dateText;       // "MM-DD-YYYY"
  std::string monthFileName;  // "JUL.DAT", or empty for a month that is none
};

constexpr const char* kWeekdayCommand = "WEEKDAY.EXE";
constexpr const char* kWeekdayFile = "WEEKDAY.DAT";

/// Runs the weekday program, which leaves WEEKDAY.DAT behind.
void runWeekdayCommand(Host& host);

/// The first field of WEEKDAY.DAT.
std::int16_t readWeekday(Channels& channels);

TodaysDate readTodaysDate(Host& host);

}  // namespace almanac
