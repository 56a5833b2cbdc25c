// Choosing today's birthdays, events and celebration.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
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
  std::size_t position;  // in the line table; its size for the empty position after the last line
};

using EntryWriter = std::function<void(const ChosenEntry&)>;

/// The category of today's key that `line` begins with, if any: whether it
/// competes for a slot today.
std::optional<Category> lineCategory(std::string_view line, const EntryKeys& keys);

/// Scans the table once in file order and hands each chosen line to `write`.
void scanEntries(const LineTable& lines, const EntryKeys& keys, const EntryWriter& write);

}  // namespace almanac
