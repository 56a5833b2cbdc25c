/*
 * Turns the arguments into ImportOptions in one pass from left to right, then checks what can be
 * judged only once all are known. The first problem found ends the pass and is the one reported;
 * the options filled in by then are returned with it, so a caller must look at the problem first.
 * Files are only noted here, in the order that ranks them, and none is opened.
 */
#include "almanac-import/options.h"

#include <array>
#include <string_view>

#include "textfile/command_line.h"

namespace almanac::importer {
namespace {

struct InputOption {
  std::string_view name;
  Category category;
};

// An option added here is also taken to need a value, since parseOptions asks inputCategory about
// both.
constexpr std::array<InputOption, 3> kInputOptions{{{"--birthdays", Category::Birthday},
                                                    {"--events", Category::Event},
                                                    {"--celebrations", Category::Celebration}}};

std::optional<Category> inputCategory(std::string_view option) {
  for (const InputOption& input : kInputOptions)
    if (option == input.name) return input.category;
  return std::nullopt;
}

constexpr std::size_t kNarrowest = 4;  // room for one character and "..."
constexpr std::size_t kWidest = 32767;

// Takes plain decimal digits only, so a sign, a blank or a unit is refused. Leading zeros are
// allowed: "00080" gives 80.
std::optional<std::size_t> widthOf(const std::string& text) {
  // Five digits are enough for kWidest and keep std::stoul from overflowing; "99999" passes here
  // and is refused by the range below.
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  std::size_t width = std::stoul(text);
  if (width < kNarrowest || width > kWidest) return std::nullopt;
  return width;
}

}  // namespace

// The figures in this text are written out by hand: 80 columns must follow kScreenWidth, and 1000
// lines for one day kMostLinesADay.
const char* const kUsage =
    "usage: almanac-import [--force] [--output DIR] [--width N] [--trim] [--verbose]\n"
    "                      --birthdays FILE --events FILE --celebrations FILE ...\n"
    "       almanac-import --system-calendars [--language LL_CC]\n"
    "                      [--calendar-directory DIR] [--output DIR] [--force] ...\n"
    "\n"
    "Makes the month files JAN.DAT to DEC.DAT in DIR (the current directory when\n"
    "not given) from calendar files, one entry a line: a date, a tab and a text.\n"
    "Each option naming a FILE may be given any number of times; the FILE's entries\n"
    "become birthdays, events or celebrations. On a day, the entries of the file\n"
    "given first are shown first.\n"
    "  --system-calendars  reads the system's calendar files, ranked at this place:\n"
    "             those of the language (--language LL_CC, else LC_ALL, LC_MESSAGES\n"
    "             or LANG), then calendar.usholiday, calendar.christian and\n"
    "             calendar.holiday, from /usr/share/calendar or --calendar-directory;\n"
    "             as with --trim, wide entries are shortened\n"
    "  --force    replaces month files that are there already\n"
    "  --width N  reports entries wider than N columns (80) after their key\n"
    "  --trim     shortens such entries to N columns, ending them with \"...\"\n"
    "  --verbose  lists every line left out, and why\n"
    "  --help     shows this text\n"
    "  --version  shows the version\n"
    "A celebration on a weekday of a month (\"11/ThuFourth\", \"May Sun+2\") is kept\n"
    "to that weekday on each day it can fall on. Dates that move with the year\n"
    "(Easter and its kin, dates marked \"*\") cannot be placed: they are listed.\n"
    "A line that a run would never show (a sixth birthday of a day, a seventh\n"
    "event, a celebration after the one shown) is left out and counted.\n"
    "No month file is written that would stop a run.\n"
    "A calendar file, an included one too, may hold at most 1048576 bytes, and the\n"
    "inputs at most 1000 lines for one day: past either, the file or the line is\n"
    "named and nothing is written. Stopped by a signal, the import leaves the old\n"
    "month files or the new ones, never some of each.\n";

ParsedOptions parseOptions(const std::vector<std::string>& arguments) {
  ParsedOptions parsed;
  ImportOptions& options = parsed.options;
  bool calendarDirectoryGiven = false;
  // --help does not end the loop, so a bad argument after it is still refused.
  for (std::size_t i = 0; i < arguments.size() && parsed.problem.empty(); ++i) {
    const std::string& argument = arguments[i];
    std::optional<Category> category = inputCategory(argument);
    // Decides whether the next argument belongs to this one. An option that takes a value must be
    // named here as well as in a branch below, or it is refused as unknown.
    bool valued = category || argument == "--output" || argument == "--width" || argument == "--language" ||
                  argument == "--calendar-directory";
    if (argument == "--help") {
      options.help = true;
    } else if (argument == "--version") {
      options.version = true;
    } else if (argument == "--system-calendars") {
      // The number of files named so far is the rank: with one --events file before this option
      // and one after, it is 1, and the system's files come between them. Given again, the option
      // keeps its first place.
      if (!options.systemCalendarsAt) options.systemCalendarsAt = options.inputs.size();
      options.trim = true;  // the system's files are not the operator's to shorten
    } else if (argument == "--force") {
      options.force = true;
    } else if (argument == "--trim") {
      options.trim = true;
    } else if (argument == "--verbose") {
      options.verbose = true;
    } else if (!valued) {
      parsed.problem = (argument.starts_with('-') ? "unknown option " : "unexpected argument ") + quotedArgument(argument);
    } else if (i + 1 == arguments.size()) {
      // From here on a next argument exists, so each ++i below stays within the list.
      parsed.problem = argument + " needs a value";
    } else if (category) {
      // The value is taken as it stands, even when it begins with a dash, and ++i keeps the loop
      // from reading it as an option.
      options.inputs.push_back(InputFile{*category, arguments[++i]});
    } else if (argument == "--output") {
      options.outputDirectory = arguments[++i];
    } else if (argument == "--language") {
      options.language = arguments[++i];
    } else if (argument == "--calendar-directory") {
      options.calendarDirectory = arguments[++i];
      calendarDirectoryGiven = true;
    } else if (std::optional<std::size_t> width = widthOf(arguments[++i])) {
      // Only --width gets as far as this branch, as the other options with values are handled
      // above. Its condition has already moved i on to the value, which is why the message below
      // can quote arguments[i].
      options.width = *width;
    } else {
      parsed.problem = "--width takes a number of columns from " + std::to_string(kNarrowest) + " to " +
                       std::to_string(kWidest) + ", not " + arguments[i];
    }
  }
  // Checked after the loop because --system-calendars may come after the options that depend on
  // it. The directory needs a flag of its own, since its default is not empty; an empty --language
  // counts as not given.
  if (parsed.problem.empty() && !options.systemCalendarsAt && (calendarDirectoryGiven || !options.language.empty()))
    parsed.problem = std::string(calendarDirectoryGiven ? "--calendar-directory" : "--language") +
                     " goes with --system-calendars";
  // A request for help or the version needs no input file, but any other problem still comes
  // before it.
  bool answering = options.help || options.version;
  if (parsed.problem.empty() && !answering && options.inputs.empty() && !options.systemCalendarsAt)
    parsed.problem = "no calendar file given";
  return parsed;
}

}  // namespace almanac::importer
