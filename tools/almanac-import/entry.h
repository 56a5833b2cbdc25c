// What the importer carries from calendar files to month files.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "textfile/category.h"

namespace almanac::importer {

/// The line of a calendar file that something came from.
struct LinePlace {
  std::string file;
  std::size_t line = 0;  // 1 for the first

  /// "FILE:LINE".
  std::string text() const { return file + ":" + std::to_string(line); }
};

struct MonthDay {
  int month;  // 1 to 12
  int day;    // 1 to the month's last day
};

/// One month-file line; the text is already in code page 437.
struct ImportedEntry {
  Category category;
  MonthDay date;
  /// For a celebration kept only when the day is this weekday, 0 Sunday to
  /// 6 Saturday.
  std::optional<int> weekday;
  std::string text;
  LinePlace place;
};

}  // namespace almanac::importer
