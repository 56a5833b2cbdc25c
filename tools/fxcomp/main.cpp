// fxcomp PATH: checks the page script PATH.TFX and draws its page as
// PATH.SVG beside it.
#include <string>
#include <string_view>
#include <vector>

#include "fxcomp/compile.h"
#include "host/dos/directory_listings.h"
#include "host/guard/process_start.h"
#include "textfile/board_places.h"
#include "textfile/command_line.h"

namespace {

constexpr const char* kUsage = "usage: fxcomp PATH | --help | --version\n";

constexpr const char* kHelp =
    "\n"
    "Checks the page script PATH.TFX (PATH is its DOS path without .TFX) and draws\n"
    "its page as PATH.SVG beside it. Each fault is reported with the script's name\n"
    "and line number; a script with faults is not drawn.\n"
    "  --help     shows this text\n"
    "  --version  shows the version\n"
    "Exit status: 0 with the picture drawn, 1 without, 2 for a bad command line.\n";

using almanac::quotedArgument;

int refuse(almanac::Host& host, const std::string& why) {
  return almanac::refuseCommandLine(host, "fxcomp", why, kUsage);
}

/// Whether fxcomp may work on the page script and the picture at `path`, as a
/// program started as root must look at them first.
bool enterThePage(almanac::Host& host, std::string_view path) {
  auto places = [&host, path] {
    std::vector<std::string> found = almanac::placesOf(host, std::string(path) + ".TFX");
    for (std::string& place : almanac::placesOf(host, std::string(path) + ".SVG")) found.push_back(std::move(place));
    return found;
  };
  return almanac::enterBoardOrRefuse(host, places, "fxcomp", almanac::commandText("fxcomp", {path}));
}

}  // namespace

int main(int argc, char** argv) {
  if (!almanac::prepareProcess()) return 1;
  almanac::KeptListings listings;
  almanac::Host& host = almanac::realHost();
  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  if (arguments.empty()) return refuse(host, "no PATH given");
  std::string_view first = arguments[0];
  bool option = first.starts_with('-');  // no DOS path begins with "-"
  if (option && first != "--help" && first != "--version")
    return refuse(host, "unknown option " + quotedArgument(first));
  if (arguments.size() > 1) return refuse(host, "unexpected argument " + quotedArgument(arguments[1]));
  if (first == "--help") return host.writeOutput(std::string(kUsage) + kHelp), 0;
  if (first == "--version") return almanac::answerVersion(host, "fxcomp");
  if (!enterThePage(host, first)) return 1;
  return almanac::fxcomp::compilePage(host, first);
}
