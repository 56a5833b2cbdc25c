// almanac-bench-files DIR MM DD WEEKDAY: writes into DIR the files of a full
// run on that day (ALMANAC.CFG, the month file, OUT/) and calendar.txt, the
// same entries for BSD calendar.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "bench_data.h"

namespace {

void put(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace almanac::bench;
  if (argc != 5) {
    std::fprintf(stderr, "usage: almanac-bench-files DIR MM DD WEEKDAY\n");
    return 2;
  }
  std::filesystem::path directory = argv[1];
  BenchDay day{std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4])};
  if (day.month < 1 || day.month > 12) {
    std::fprintf(stderr, "almanac-bench-files: no month %s\n", argv[2]);
    return 2;
  }
  std::filesystem::create_directories(directory / "OUT");
  put(directory / "ALMANAC.CFG", configurationBytes());
  put(directory / monthFileName(day), monthFileBytes(day));
  put(directory / "calendar.txt", calendarFileBytes(day));
  return 0;
}
