// The lines of a month data file.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "almanac-import/entry.h"

namespace almanac::importer {

/// The line of `entry`, without its line end: "B0704 text", "E0704 text",
/// "C0704  text" (a celebration of every year: character 7 a blank), or
/// "C1122 4text" (kept only on a Thursday: character 7 its weekday digit).
std::string monthLine(const ImportedEntry& entry);

/// The columns that a run shows of the line: all of it after its key.
std::size_t shownWidth(const ImportedEntry& entry);

/// Shortens the entry's text so that a run shows `width` columns of it, the
/// last three "...". `width` is 4 at least.
void trimToWidth(ImportedEntry& entry, std::size_t width);

/// The entries of month `month` (1 to 12) in the order of its file: by
/// day, on one day birthdays, events, celebrations, the celebrations kept
/// to a weekday before those kept every year, so that a run shows each on
/// the day it falls; each kind in the order of `entries`, which is the
/// rank of its files.
std::vector<const ImportedEntry*> monthEntries(const std::vector<ImportedEntry>& entries, int month);

/// The month file of those entries, in CR LF lines.
std::string monthFileBytes(const std::vector<const ImportedEntry*>& entries);

}  // namespace almanac::importer
