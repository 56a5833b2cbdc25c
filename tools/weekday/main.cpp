// weekday: leaves today's weekday number, 0 Sunday to 6 Saturday, and a line
// end in WEEKDAY.DAT in the current directory. The file is replaced whole,
// so it is never empty. A run of almanac starts it without arguments; with
// any argument it answers or refuses it and writes nothing.
#include <string>
#include <string_view>
#include <vector>

#include "host/dos/directory_listings.h"
#include "host/failure.h"
#include "host/guard/directory_lock.h"
#include "host/guard/process_start.h"
#include "host/host.h"
#include "textfile/board_places.h"
#include "textfile/channels.h"
#include "textfile/command_line.h"
#include "textfile/weekday_file.h"

namespace {

constexpr const char* kUsage = "usage: weekday [--help | --version]\n";

constexpr const char* kHelp =
    "\n"
    "Leaves today's weekday number, 0 for Sunday to 6 for Saturday, in WEEKDAY.DAT\n"
    "in the current directory. A run of almanac starts it as WEEKDAY.EXE.\n"
    "  --help     shows this text\n"
    "  --version  shows the version\n";

using almanac::quotedArgument;

int answer(almanac::Host& host, const std::vector<std::string_view>& arguments) {
  std::string_view first = arguments[0];
  auto refuse = [&host](const std::string& why) { return almanac::refuseCommandLine(host, "weekday", why, kUsage); };
  if (first != "--help" && first != "--version")
    return refuse((first.starts_with('-') ? "unknown option " : "unexpected argument ") + quotedArgument(first));
  if (arguments.size() > 1) return refuse("unexpected argument " + quotedArgument(arguments[1]));
  if (first == "--version") return almanac::answerVersion(host, "weekday");
  host.writeOutput(std::string(kUsage) + kHelp);
  return 0;
}

int writeWeekday(almanac::Host& host) {
  almanac::TextStore store;
  almanac::Channels channels(host, store);
  try {
    channels.replaceWhole(almanac::kWeekdayFile, std::to_string(host.today().weekday) + "\r\n");
  } catch (const almanac::Failure& failure) {
    host.writeError("weekday: " + std::string(failure.message()) + "\n");
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (!almanac::prepareProcess()) return 1;
  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  if (!arguments.empty()) return answer(almanac::realHost(), arguments);
  // weekday starts no program: only it changes its directory.
  almanac::KeptListings listings;
  if (!almanac::enterBoardOrRefuse(almanac::realHost(), [] { return almanac::boardPlaces("."); }, "weekday", "weekday"))
    return 1;
  almanac::lockWorkingDirectory();
  return writeWeekday(almanac::realHost());
}
