// The twelve months: their data files and their lengths, as every program
// that reads or makes month files names them.
#pragma once

#include <string>

namespace almanac {

/// The month data file of month 1 to 12: "JUL.DAT" for 7.
std::string monthFileOf(int month);

/// The month data file of `month`; empty for a month that is none.
std::string monthFileFor(int month);

/// The most days month 1 to 12 can have (29 for February).
int longestMonth(int month);

/// The English name of month 1 to 12: "July" for 7.
std::string monthNameOf(int month);

}  // namespace almanac
