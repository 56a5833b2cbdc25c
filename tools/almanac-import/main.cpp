// almanac-import: month data files from calendar files.
#include <iostream>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "almanac-import/import.h"
#include "almanac-import/options.h"
#include "host/host.h"
#include "host/guard/process_start.h"
#include "textfile/board_places.h"
#include "textfile/command_line.h"

// Settles the command line before the board is entered: a bad one is refused, and --help and
// --version are answered, without entering it. An import goes on to enterBoardOrRefuse, which must
// succeed before runImport is called. The exit status is then that of runImport, or 1 when memory
// runs out.
int main(int argc, char** argv) {
  using namespace almanac::importer;
  if (!almanac::prepareProcess()) return 1;
  almanac::Host& host = almanac::realHost();
  ParsedOptions parsed = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.problem.empty()) return almanac::refuseCommandLine(host, "almanac-import", parsed.problem, kUsage);
  // With both --help and --version given, help wins; the comma makes the status 0.
  if (parsed.options.help) return host.writeOutput(kUsage), 0;
  if (parsed.options.version) return almanac::answerVersion(host, "almanac-import");
  std::string command = almanac::commandText("almanac-import", std::vector<std::string_view>(argv + 1, argv + argc));
  auto places = [&parsed] { return almanac::boardPlaces(parsed.options.outputDirectory); };
  if (!almanac::enterBoardOrRefuse(host, places, "almanac-import", command)) return 1;
  try {
    return runImport(parsed.options, std::cout, std::cerr);
  } catch (const std::bad_alloc&) {
    std::cerr << "almanac-import: out of memory\n";
    return 1;
  }
}
