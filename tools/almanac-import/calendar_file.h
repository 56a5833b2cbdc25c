// Reading calendar files: dated lines "date<TAB>text", continuation lines
// that start with a tab, C comments, and preprocessor lines of which only
// "#include" does anything.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "almanac-import/entry.h"

namespace almanac::importer {

/// Where included files are looked for after the including file's directory.
inline constexpr const char* kCalendarLibrary = "/usr/share/calendar";

/// The bytes of the file at a host path; nothing when it cannot be read.
using FileSource = std::function<std::optional<std::string>(const std::string& path)>;

struct DatedText {
  MonthDay date;
  std::string text;  // as the file has it, continuation lines joined by a blank
};

struct CalendarRead {
  std::vector<DatedText> entries;  // in file order, included files in place
  /// Entries left out: a date that is not one fixed day, or no text.
  int skipped = 0;
  /// What stops the import: a file that cannot be read, a bad "#include".
  std::vector<std::string> problems;
};

/// Reads the calendar file `path` and the files it includes, each file at
/// most once.
CalendarRead readCalendar(const std::string& path, const FileSource& source,
                          const std::string& library = kCalendarLibrary);

}  // namespace almanac::importer
