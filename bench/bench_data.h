// The data every benchmark runs on: a full month file of 1,002 lines of 40
// bytes, the same entries as a BSD calendar file, and the configuration of a
// dated run with the page script on.
#pragma once

#include <cstddef>
#include <string>

namespace almanac::bench {

constexpr std::size_t kMonthLines = 1002;
constexpr std::size_t kLineBytes = 40;  // with the line end

/// The day the data is made for: its lines are the fullest day there can be
/// (more birthdays, events and celebrations than there are slots), spread
/// over the whole file among lines of the month's other days.
struct BenchDay {
  int month;    // 1 to 12
  int day;      // 1 to 31
  int weekday;  // 0 Sunday to 6 Saturday
};

/// 4 July 1994, a Monday: the day of the in-process benchmarks.
constexpr BenchDay kBenchDay{7, 4, 1};

std::string monthFileName(const BenchDay& day);
std::string monthFileBytes(const BenchDay& day);
/// The same entries, one "MM/DD<tab>text" line each.
std::string calendarFileBytes(const BenchDay& day);
std::string configurationBytes();

}  // namespace almanac::bench
