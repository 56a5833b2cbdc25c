// almanac: the run, or one of the three options. Any other argument is
// ignored, so a scheduler's stray argument never changes a run.
#include <cstring>

#include "check/check.h"
#include "run/run.h"

namespace {

constexpr const char* kUsage =
    "usage: almanac [--check | --help | --version]\n"
    "\n"
    "Without an option, makes today's pages from ALMANAC.CFG and today's month file\n"
    "in the current directory (see almanac(1)).\n"
    "  --check    reports month-file lines that can never be shown and the files a\n"
    "             run needs today and cannot find; writes and runs nothing\n"
    "  --help     shows this text\n"
    "  --version  shows the version\n";

}  // namespace

int main(int argc, char** argv) {
  almanac::Host& host = almanac::realHost();
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--check") == 0) return almanac::runCheck(host);
    if (std::strcmp(argv[i], "--help") == 0) return host.writeOutput(kUsage), 0;
    if (std::strcmp(argv[i], "--version") == 0) return host.writeOutput("almanac 1.02\n"), 0;
  }
  return almanac::runAlmanac(host);
}
