// The lines of a page script and the command word and fields of each.
#pragma once

#include <string_view>
#include <vector>

namespace almanac::fxcomp {

/// The lines of `script`, each ended by CR LF, the last one perhaps not.
/// Byte 26 ends the script.
std::vector<std::string_view> scriptLines(std::string_view script);

struct CommandLine {
  std::string_view word;
  std::vector<std::string_view> fields;
};

/// The word before the first comma and the fields after it, one per comma.
/// A BIT line has at most four fields: its text runs to the line end,
/// commas and all.
CommandLine commandLineOf(std::string_view line);

}  // namespace almanac::fxcomp
