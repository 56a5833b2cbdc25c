// The command line of almanac-import.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "almanac-import/calendar_file.h"
#include "almanac-import/entry.h"

namespace almanac::importer {

/// The columns of an entry that the screen shows, after the line's key.
inline constexpr std::size_t kScreenWidth = 80;

struct InputFile {
  Category category;
  std::string path;  // the name it is listed by
  /// The text of a calendar that the importer carries itself; empty for a
  /// file read from `path`.
  std::string_view carried{};
};

struct ImportOptions {
  bool help = false;
  bool version = false;
  bool force = false;
  bool trim = false;
  bool verbose = false;
  std::size_t width = kScreenWidth;
  std::string outputDirectory = ".";
  std::vector<InputFile> inputs;  // in the order given
  /// Where among the inputs the system's calendar files are ranked, when
  /// they are read.
  std::optional<std::size_t> systemCalendarsAt;
  std::string language;  // the locale given for them, empty for none
  std::string calendarDirectory = kCalendarLibrary;
};

struct ParsedOptions {
  ImportOptions options;
  std::string problem;  // empty when the command line is good
};

ParsedOptions parseOptions(const std::vector<std::string>& arguments);

extern const char* const kUsage;

}  // namespace almanac::importer
