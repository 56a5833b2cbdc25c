// What the importer carries from calendar files to month files.
#pragma once

#include <string>

namespace almanac::importer {

/// The kinds of month-file entry, in the order a month file lists them on
/// one day.
enum class Category { Birthday, Event, Celebration };

struct MonthDay {
  int month;  // 1 to 12
  int day;    // 1 to the month's last day
};

/// One month-file entry; the text is already in code page 437.
struct ImportedEntry {
  Category category;
  MonthDay date;
  std::string text;
};

}  // namespace almanac::importer
