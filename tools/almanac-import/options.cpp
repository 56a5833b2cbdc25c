#include "almanac-import/options.h"

#include <array>
#include <string_view>

namespace almanac::importer {
namespace {

struct InputOption {
  std::string_view name;
  Category category;
};

constexpr std::array<InputOption, 3> kInputOptions{{{"--birthdays", Category::Birthday},
                                                    {"--events", Category::Event},
                                                    {"--celebrations", Category::Celebration}}};

std::optional<Category> inputCategory(std::string_view option) {
  for (const InputOption& input : kInputOptions)
    if (option == input.name) return input.category;
  return std::nullopt;
}

}  // namespace

const char* const kUsage =
    "usage: almanac-import [--force] [--output DIR] --birthdays FILE --events FILE\n"
    "                      --celebrations FILE ...\n"
    "\n"
    "Makes the month files JAN.DAT to DEC.DAT in DIR (the current directory when\n"
    "not given) from calendar files, one entry a line: a date, a tab and a text.\n"
    "Each option naming a FILE may be given any number of times; the FILE's entries\n"
    "become birthdays, events or celebrations (held every year).\n"
    "  --force   replaces month files that are there already\n"
    "  --help    shows this text\n"
    "Entries whose date is not one fixed day of every year (Easter, \"May Sun+2\",\n"
    "weekdays, \"*\") are left out and counted.\n";

ParsedOptions parseOptions(const std::vector<std::string>& arguments) {
  ParsedOptions parsed;
  ImportOptions& options = parsed.options;
  for (std::size_t i = 0; i < arguments.size() && parsed.problem.empty(); ++i) {
    const std::string& argument = arguments[i];
    std::optional<Category> category = inputCategory(argument);
    if (argument == "--help") {
      options.help = true;
    } else if (argument == "--force") {
      options.force = true;
    } else if (!category && argument != "--output") {
      parsed.problem = "unknown argument " + argument;
    } else if (i + 1 == arguments.size()) {
      parsed.problem = argument + " needs a value";
    } else if (category) {
      options.inputs.push_back(InputFile{*category, arguments[++i]});
    } else {
      options.outputDirectory = arguments[++i];
    }
  }
  if (parsed.problem.empty() && !options.help && options.inputs.empty())
    parsed.problem = "no calendar file given";
  return parsed;
}

}  // namespace almanac::importer
