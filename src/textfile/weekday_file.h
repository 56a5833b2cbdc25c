// The weekday program and the file it leaves for a run, named once for
// both of them.
#pragma once

namespace almanac {

constexpr const char* kWeekdayCommand = "WEEKDAY.EXE";
constexpr const char* kWeekdayFile = "WEEKDAY.DAT";

}  // namespace almanac
