// One import: calendar files in, twelve month files out.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "almanac-import/calendar_file.h"
#include "almanac-import/cp437.h"
#include "almanac-import/day_slots.h"
#include "almanac-import/options.h"

namespace almanac::importer {

/// A calendar line whose text is written otherwise in code page 437.
struct ChangedLine {
  LinePlace place;
  Cp437Changes changes;
};

/// A calendar line whose entry is wider than the screen.
struct WideEntry {
  LinePlace place;
  std::size_t width;
};

/// A month-file line that a run would never show, left out.
struct LeftOutLine {
  ImportedEntry entry;
  Crowding why;
};

/// The most lines the inputs may give one day of the year: far more than a
/// run shows (twelve), so that a day's worth past it is a fault of the input.
inline constexpr std::size_t kMostLinesADay = 1000;

struct Imported {
  std::vector<ImportedEntry> entries;  // month-file lines, in input order
  std::vector<LeftOutLine> leftOut;    // in the order of the month files
  std::size_t linesRead = 0;
  /// Weekday dates of celebrations, each written on every day it can fall on.
  std::size_t floatingPlaced = 0;
  std::vector<SkippedLine> skipped;
  std::vector<HandledLine> handled;
  std::vector<ChangedLine> changed;
  std::vector<WideEntry> wide;
  std::vector<std::string> problems;
};

/// The entries of every input, their texts in code page 437, without the
/// lines that a run would never show.
Imported importCalendars(const std::vector<InputFile>& inputs, const FileSource& source,
                         const std::string& library = kCalendarLibrary);

/// Notes every entry wider than `width` columns in `imported.wide`, once a
/// calendar line, and with `trim` shortens it to that width.
void fitToWidth(Imported& imported, std::size_t width, bool trim);

/// Reads the inputs, includes looked for in the calendar directory as well,
/// and writes the month files, refusing to replace any without --force and
/// to write any that would stop a run; the report goes to `out`, problems
/// to `errors`. Gives the exit status: 0, or 1 when nothing was written.
int runImport(const ImportOptions& options, std::ostream& out, std::ostream& errors);

}  // namespace almanac::importer
