/*
 * Cuts a script into lines and fields that are views into the caller's text, which must outlive
 * them.
 */
#include "fxcomp/command_lines.h"

namespace almanac::fxcomp {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kTextFields = 4;

}  // namespace

ScriptLines::ScriptLines(std::string_view script) : rest_(script.substr(0, script.find('\x1a'))) {}

std::optional<std::string_view> ScriptLines::next() {
  if (rest_.empty()) return std::nullopt;
  std::size_t end = rest_.find(kLineEnd);
  std::string_view line = rest_.substr(0, end);
  // A final CR LF leaves nothing behind, so no empty line follows it.
  rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + kLineEnd.size());
  return line;
}

CommandLine commandLineOf(std::string_view line) {
  std::size_t comma = line.find(',');
  CommandLine command;
  command.word = line.substr(0, comma);
  bool text = command.word == "BIT";
  while (comma != std::string_view::npos) {
    line.remove_prefix(comma + 1);
    // In "BIT,1,2,SYS_8X16,a,b" the fourth field is "a,b".
    comma = text && command.fieldCount + 1 == kTextFields ? std::string_view::npos : line.find(',');
    // Surplus fields are counted but not stored, so the checker can report the true number.
    if (command.fieldCount < kMostFields) command.fields[command.fieldCount] = line.substr(0, comma);
    ++command.fieldCount;
  }
  return command;
}

}  // namespace almanac::fxcomp
