/*
 * Fills a table from a list in order, and reserves both its vectors before loading.
 */
#include "select/line_table.h"

namespace almanac {

LineTable::LineTable(std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) push_back(line);
}

void LineTable::reserve(std::size_t lines, std::size_t bytes) {
  ends_.reserve(lines);
  bytes_.reserve(bytes);
}

}  // namespace almanac
