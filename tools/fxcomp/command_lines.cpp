#include "fxcomp/command_lines.h"

namespace almanac::fxcomp {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kTextFields = 4;

}  // namespace

std::vector<std::string_view> scriptLines(std::string_view script) {
  script = script.substr(0, script.find('\x1a'));
  std::vector<std::string_view> lines;
  while (!script.empty()) {
    std::size_t end = script.find(kLineEnd);
    lines.push_back(script.substr(0, end));
    script.remove_prefix(end == std::string_view::npos ? script.size() : end + kLineEnd.size());
  }
  return lines;
}

CommandLine commandLineOf(std::string_view line) {
  std::size_t comma = line.find(',');
  CommandLine command{line.substr(0, comma), {}};
  bool text = command.word == "BIT";
  while (comma != std::string_view::npos) {
    line.remove_prefix(comma + 1);
    comma = text && command.fields.size() + 1 == kTextFields ? std::string_view::npos : line.find(',');
    command.fields.push_back(line.substr(0, comma));
  }
  return command;
}

}  // namespace almanac::fxcomp
