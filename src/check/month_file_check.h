// Finding the lines of a month file that a run can never choose.
#pragma once

#include <string>
#include <vector>

#include "select/month_file.h"

namespace almanac {

struct LineFinding {
  std::size_t lineNumber;  // 1 for the first line
  std::string fault;
};

/// The faults of the month file for month `month` (1 to 12): lines without a
/// usable key, and lines beyond the slots of their day.
std::vector<LineFinding> checkMonthLines(const LineTable& lines, int month);

}  // namespace almanac
