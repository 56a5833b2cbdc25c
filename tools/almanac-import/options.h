// The command line of almanac-import.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "almanac-import/entry.h"

namespace almanac::importer {

/// The columns of an entry that the screen shows, after the line's key.
inline constexpr std::size_t kScreenWidth = 80;

struct InputFile {
  Category category;
  std::string path;
};

struct ImportOptions {
  bool help = false;
  bool force = false;
  bool trim = false;
  bool verbose = false;
  std::size_t width = kScreenWidth;
  std::string outputDirectory = ".";
  std::vector<InputFile> inputs;  // in the order given
};

struct ParsedOptions {
  ImportOptions options;
  std::string problem;  // empty when the command line is good
};

ParsedOptions parseOptions(const std::vector<std::string>& arguments);

extern const char* const kUsage;

}  // namespace almanac::importer
