// The lines of a page script and the command word and fields of each.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace almanac::fxcomp {

/// The lines of a script one after another, each ended by CR LF, the last
/// one perhaps not. Byte 26 ends the script.
class ScriptLines {
 public:
  explicit ScriptLines(std::string_view script);

  /// Whether the script has no line at all.
  bool empty() const { return rest_.empty(); }

  /// The next line; nothing after the last.
  std::optional<std::string_view> next();

 private:
  std::string_view rest_;
};

/// No command takes more fields than this.
constexpr std::size_t kMostFields = 6;

struct CommandLine {
  std::string_view word;
  /// One field a comma, however many there are.
  std::size_t fieldCount = 0;
  /// The first fields, as many as a command can take.
  std::array<std::string_view, kMostFields> fields;
};

/// The word before the first comma and the fields after it, one per comma.
/// A BIT line has at most four fields: its text runs to the line end,
/// commas and all.
CommandLine commandLineOf(std::string_view line);

}  // namespace almanac::fxcomp
