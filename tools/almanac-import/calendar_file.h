// Reading calendar files: dated lines "date<TAB>text", continuation lines
// that start with a tab, C comments, settings such as LANG=ru_RU.UTF-8 and
// Easter=Pasen, and preprocessor lines of which only "#include" does
// anything.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "almanac-import/calendar_date.h"
#include "almanac-import/entry.h"
#include "almanac-import/skip_reason.h"
#include "host/whole_file.h"

namespace almanac::importer {

/// Where included files are looked for after the including file's directory.
inline constexpr const char* kCalendarLibrary = "/usr/share/calendar";

/// How deep includes may nest below the file given.
inline constexpr std::size_t kDeepestInclude = 50;

/// The most bytes a calendar file, an included one too, may hold: many times
/// the largest of the system's.
inline constexpr std::size_t kLargestCalendarFile = std::size_t{1} << 20;

/// The file at a host path, or why it cannot be read; `namedBy`, the owner of
/// the file that includes it, for an included file.
using FileSource =
    std::function<std::variant<WholeFile, ReadRefusal>(const std::string& path, std::optional<unsigned> namedBy)>;

/// The calendar file at the host path `path`, as the importer reads each
/// (readWholeFile), refused past kLargestCalendarFile.
std::variant<WholeFile, ReadRefusal> readCalendarFile(const std::string& path, std::optional<unsigned> namedBy);

struct DatedText {
  CalendarDate date;
  std::string text;  // as the file has it, continuation lines joined by a blank
  LinePlace place;
};

struct SkippedLine {
  LinePlace place;
  std::string line;  // without its comments and outer blanks
  SkipReason reason;
};

/// What was done to read a line that the format does not quite allow.
enum class Handling {
  ByteOrderMark,   // taken off the file's start
  BlankSeparated,  // its date and text are separated by blanks, not a tab
};

struct HandledLine {
  LinePlace place;
  Handling handling;
};

struct CalendarRead {
  std::vector<DatedText> entries;  // in file order, included files in place
  std::vector<SkippedLine> skipped;
  std::vector<HandledLine> handled;
  std::size_t linesRead = 0;
  /// What stops the import: a file that cannot be read, a bad "#include",
  /// includes that loop or nest too deep.
  std::vector<std::string> problems;
};

/// Reads the calendar file `path` and the files it includes. A file is
/// known by its identity, so that links to it are the file itself: it is
/// read at most once, and an include of a file that is still being read
/// stops the reading.
CalendarRead readCalendar(const std::string& path, const FileSource& source,
                          const std::string& library = kCalendarLibrary);

}  // namespace almanac::importer
