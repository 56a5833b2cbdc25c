// What the importer carries from calendar files to month files.
#pragma once

#include <string>

#include "textfile/category.h"

namespace almanac::importer {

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
