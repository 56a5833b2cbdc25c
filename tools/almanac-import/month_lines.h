// The bytes of a month data file.
#pragma once

#include <string>
#include <vector>

#include "almanac-import/entry.h"

namespace almanac::importer {

/// The line of `entry`, without its line end: "B0704 text", "E0704 text",
/// or "C0704  text" (a celebration of every year: character 7 a blank).
std::string monthLine(const ImportedEntry& entry);

/// The month file of month `month` (1 to 12): its entries in CR LF lines, by
/// day, on one day birthdays, events, celebrations, each kind in the order
/// of `entries`.
std::string monthFileBytes(const std::vector<ImportedEntry>& entries, int month);

}  // namespace almanac::importer
