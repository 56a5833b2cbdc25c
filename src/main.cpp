// almanac: the run, or one operator command. Every argument is understood
// before anything is read, written or run: a mistyped one changes nothing.
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "check/check.h"
#include "check/written_pages.h"
#include "host/dos/directory_listings.h"
#include "host/guard/directory_lock.h"
#include "host/guard/process_start.h"
#include "output/output_places.h"
#include "run/run.h"
#include "show/html.h"
#include "show/json.h"
#include "show/show.h"
#include "textfile/board_places.h"
#include "textfile/command_line.h"

namespace {

constexpr const char* kUsage =
    "usage: almanac [--check | --show [DATE] | --html [DATE] [--output FILE] | --json [DATE] [--output FILE]\n"
    "               | --help | --version]\n";

constexpr const char* kHelp =
    "\n"
    "Without an option, makes today's pages from ALMANAC.CFG and today's month file\n"
    "in the current directory (see almanac(1)).\n"
    "  --check        names everything that would stop or spoil a run, file and\n"
    "                 line; writes and runs nothing\n"
    "  --pages        with --check, after today's run: names what spoils the pages\n"
    "                 it wrote, one line each with the fix\n"
    "  --show [DATE]  prints the colour page of DATE (M/D or MM/DD, MM-DD-YYYY or\n"
    "                 YYYY-MM-DD; today when left out); writes and runs nothing\n"
    "  --html [DATE]  prints that page as a web page: one HTML document, UTF-8,\n"
    "                 no script; runs nothing\n"
    "  --json [DATE]  prints the entries of that page as JSON: date, birthdays,\n"
    "                 events and celebration, in the order shown; runs nothing\n"
    "  --output FILE  with --html or --json: puts it in the file FILE (a host path,\n"
    "                 OUT/index.html, named as given) whole instead, and writes\n"
    "                 nothing else\n"
    "  --help         shows this text\n"
    "  --version      shows the version\n";

using almanac::quotedArgument;

/// The exit status of a command that is refused the board: the run's own
/// failure status, 1 for an operator command.
constexpr int kRunRefused = 255;
constexpr int kCommandRefused = 1;

/// Whether the program may work on the board, as a program started as root
/// must look at it first: the board directory and its files, then, read
/// from a board that is root's alone, the outputs ALMANAC.CFG names and
/// --output's file.
bool enterTheBoard(almanac::Host& host, const std::vector<std::string_view>& arguments,
                   const std::optional<std::string>& output = std::nullopt) {
  std::string command = almanac::commandText("almanac", arguments);
  if (!almanac::enterBoardOrRefuse(host, [] { return almanac::boardPlaces("."); }, "almanac", command)) return false;
  // The board's files have passed: what they name is looked at beside its
  // directory, by root on its own board.
  auto named = [&host, &output] {
    std::vector<std::string> places{almanac::workingDirectory()};
    for (std::string& place : almanac::outputPlaces(host)) places.push_back(std::move(place));
    if (output)
      for (std::string& place : almanac::hostPlacesOf(*output)) places.push_back(std::move(place));
    return places;
  };
  return almanac::enterBoardOrRefuse(host, named, "almanac", command);
}

int refuse(almanac::Host& host, const std::string& why) {
  return almanac::refuseCommandLine(host, "almanac", why, kUsage);
}

/// The day DATE names for `option`, today when there is none; or, once a
/// DATE that names no day is refused, the status to exit with.
std::variant<almanac::LocalDate, int> dayOf(almanac::Host& host, std::string_view option,
                                            std::optional<std::string_view> text) {
  if (!text) return host.today();
  almanac::AskedDate asked = almanac::showDate(*text, host.today());
  if (asked.date) return *asked.date;
  if (!asked.noSuchDay.empty()) return refuse(host, asked.noSuchDay);
  return refuse(host, std::string(option) + " takes a date as M/D, MM-DD-YYYY or YYYY-MM-DD, not " +
                          quotedArgument(*text));
}

int show(almanac::Host& host, const std::vector<std::string_view>& arguments) {
  if (arguments.size() > 2) return refuse(host, "unexpected argument " + quotedArgument(arguments[2]));
  std::optional<std::string_view> text;
  if (arguments.size() == 2) text = arguments[1];
  std::variant<almanac::LocalDate, int> day = dayOf(host, "--show", text);
  if (const int* status = std::get_if<int>(&day)) return *status;
  if (!enterTheBoard(host, arguments)) return kCommandRefused;
  return almanac::runShow(host, std::get<almanac::LocalDate>(day));
}

using Publisher = int (*)(almanac::Host&, const almanac::LocalDate&, const std::optional<std::string>&);

/// --html or --json, then [DATE] [--output FILE] in either order.
int publish(almanac::Host& host, const std::vector<std::string_view>& arguments, Publisher publisher) {
  std::optional<std::string_view> text;
  std::optional<std::string> output;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    if (arguments[i] == "--output" && !output) {
      if (i + 1 == arguments.size() || arguments[i + 1].empty()) return refuse(host, "--output takes a file name");
      output = std::string(arguments[++i]);
    } else if (!text && !arguments[i].starts_with("-")) {
      text = arguments[i];
    } else {
      return refuse(host, "unexpected argument " + quotedArgument(arguments[i]));
    }
  }
  std::variant<almanac::LocalDate, int> day = dayOf(host, arguments[0], text);
  if (const int* status = std::get_if<int>(&day)) return *status;
  if (!enterTheBoard(host, arguments, output)) return kCommandRefused;
  return publisher(host, std::get<almanac::LocalDate>(day), output);
}

}  // namespace

int main(int argc, char** argv) {
  if (!almanac::prepareProcess()) return 255;
  // Between the programs it starts, only almanac changes its directories.
  almanac::KeptListings listings;
  almanac::Host& host = almanac::realHost();
  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  if (arguments.empty()) {
    if (!enterTheBoard(host, arguments)) return kRunRefused;
    almanac::lockWorkingDirectory();
    return almanac::runAlmanac(host);
  }

  std::string_view option = arguments[0];
  if (option == "--show") return show(host, arguments);
  if (option == "--html") return publish(host, arguments, almanac::runHtml);
  if (option == "--json") return publish(host, arguments, almanac::runJson);
  if (option == "--check" && arguments.size() == 2 && arguments[1] == "--pages") return almanac::runPagesCheck(host);
  bool known = option == "--check" || option == "--help" || option == "--version";
  if (!known) return refuse(host, "unknown option " + quotedArgument(option));
  if (arguments.size() > 1) return refuse(host, "unexpected argument " + quotedArgument(arguments[1]));

  if (option == "--check") return enterTheBoard(host, arguments) ? almanac::runCheck(host) : kCommandRefused;
  if (option == "--help") return host.writeOutput(std::string(kUsage) + kHelp), 0;
  return almanac::answerVersion(host, "almanac");
}
