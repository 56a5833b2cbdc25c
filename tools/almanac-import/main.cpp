// almanac-import: month data files from calendar files.
#include <iostream>
#include <string>
#include <vector>

#include "almanac-import/import.h"
#include "almanac-import/options.h"
#include "host/process_start.h"

int main(int argc, char** argv) {
  using namespace almanac::importer;
  if (!almanac::prepareProcess()) return 1;
  ParsedOptions parsed = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.problem.empty()) {
    std::cerr << "almanac-import: " << parsed.problem << "\n" << kUsage;
    return 2;
  }
  if (parsed.options.help) {
    std::cout << kUsage;
    return 0;
  }
  return runImport(parsed.options, std::cout, std::cerr);
}
