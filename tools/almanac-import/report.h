// What an import tells the operator: the lines it could not use or had to
// change, each with its file and line, and the counts.
#pragma once

#include <string>

#include "almanac-import/import.h"
#include "almanac-import/options.h"

namespace almanac::importer {

/// A line "FILE:LINE: what" for each date that could not be placed, each
/// text with characters code page 437 lacks and each entry wider than the
/// screen; with --verbose also for every other line left out, every line
/// read in a way the format does not quite allow and every month-file line
/// left out because a run would never show it.
std::string listingOf(const Imported& imported, const ImportOptions& options);

/// The counts: lines read, entries written, placed, never shown, left out,
/// too wide.
std::string summaryOf(const Imported& imported, const ImportOptions& options);

}  // namespace almanac::importer
