// One import: calendar files in, twelve month files out.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "almanac-import/calendar_file.h"
#include "almanac-import/options.h"

namespace almanac::importer {

struct Imported {
  std::vector<ImportedEntry> entries;  // in input order
  int skipped = 0;
  std::vector<std::string> problems;
};

/// The entries of every input, their texts in code page 437.
Imported importCalendars(const std::vector<InputFile>& inputs, const FileSource& source,
                         const std::string& library = kCalendarLibrary);

/// What was written and what was left out, a line each.
std::string summaryOf(const Imported& imported);

/// Reads the inputs and writes the month files, refusing to replace any
/// without --force; the summary goes to `out`, problems to `errors`. Gives
/// the exit status: 0, or 1 when nothing was written.
int runImport(const ImportOptions& options, std::ostream& out, std::ostream& errors,
              const std::string& library = kCalendarLibrary);

}  // namespace almanac::importer
