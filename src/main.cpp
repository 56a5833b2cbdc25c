// almanac: the run, or one operator command. Every argument is understood
// before anything is read, written or run: a mistyped one changes nothing.
#include <string>
#include <string_view>
#include <vector>

#include "check/check.h"
#include "host/dos/directory_listings.h"
#include "host/guard/directory_lock.h"
#include "host/guard/process_start.h"
#include "run/run.h"
#include "show/show.h"
#include "textfile/command_line.h"

namespace {

constexpr const char* kUsage = "usage: almanac [--check | --show [DATE] | --help | --version]\n";

constexpr const char* kHelp =
    "\n"
    "Without an option, makes today's pages from ALMANAC.CFG and today's month file\n"
    "in the current directory (see almanac(1)).\n"
    "  --check        names everything that would stop or spoil a run, file and\n"
    "                 line; writes and runs nothing\n"
    "  --show [DATE]  prints the colour page of DATE (M/D or MM/DD, MM-DD-YYYY or\n"
    "                 YYYY-MM-DD; today when left out); writes and runs nothing\n"
    "  --help         shows this text\n"
    "  --version      shows the version\n";

using almanac::quotedArgument;

int refuse(almanac::Host& host, const std::string& why) {
  return almanac::refuseCommandLine(host, "almanac", why, kUsage);
}

int show(almanac::Host& host, const std::vector<std::string_view>& arguments) {
  if (arguments.size() == 1) return almanac::runShow(host, host.today());
  almanac::AskedDate asked = almanac::showDate(arguments[1], host.today());
  if (asked.date) return almanac::runShow(host, *asked.date);
  if (!asked.noSuchDay.empty()) return refuse(host, asked.noSuchDay);
  return refuse(host, "--show takes a date as M/D, MM-DD-YYYY or YYYY-MM-DD, not " + quotedArgument(arguments[1]));
}

}  // namespace

int main(int argc, char** argv) {
  if (!almanac::prepareProcess()) return 255;
  // Between the programs it starts, only almanac changes its directories.
  almanac::KeptListings listings;
  almanac::Host& host = almanac::realHost();
  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  if (arguments.empty()) {
    almanac::lockWorkingDirectory();
    return almanac::runAlmanac(host);
  }

  std::string_view option = arguments[0];
  std::size_t allowed = option == "--show" ? 2 : 1;
  bool known = option == "--check" || option == "--show" || option == "--help" || option == "--version";
  if (!known) return refuse(host, "unknown option " + quotedArgument(option));
  if (arguments.size() > allowed) return refuse(host, "unexpected argument " + quotedArgument(arguments[allowed]));

  if (option == "--check") return almanac::runCheck(host);
  if (option == "--show") return show(host, arguments);
  if (option == "--help") return host.writeOutput(std::string(kUsage) + kHelp), 0;
  return almanac::answerVersion(host, "almanac");
}
