// Choosing today's birthdays, events and celebration.
#pragma once

#include <functional>
#include <string_view>

#include "config/entry_keys.h"
#include "select/month_file.h"
#include "textfile/category.h"

namespace almanac {

/// One chosen line, as the writers get it.
struct ChosenEntry {
  Category category;
  int slot;   // birthday 1 to 5, event 1 to 6, the celebration 1
  float y;    // its y on the page
  std::string_view text;
};

using EntryWriter = std::function<void(const ChosenEntry&)>;

/// Scans the table once in file order and hands each chosen line to `write`.
void scanEntries(const LineTable& lines, const EntryKeys& keys, const EntryWriter& write);

}  // namespace almanac
