// A whole run on 4 July 1994, a Monday, and --check before it on the same
// board. The input is ALMANAC.CFG, then, after a line holding the marker,
// JUL.DAT; without the marker there is no month file. --check must end with
// 0 or 1 and change nothing, a run with 0 or 255; neither may leave a file
// open.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "check/check.h"
#include "support/fake_host.h"
#include "run/run.h"

namespace {

using almanac::test::inWork;

constexpr std::string_view kMarker = "#JUL.DAT#\r\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::size_t marker = input.find(kMarker);
  almanac::test::FakeHost host;
  almanac::test::layOutRun(host, almanac::test::sampleConfiguration(), "");
  host.setFile(inWork("ALMANAC.CFG"), std::string(input.substr(0, marker)));
  if (marker == std::string_view::npos) {
    host.removeFile(inWork("JUL.DAT"));
  } else {
    host.setFile(inWork("JUL.DAT"), std::string(input.substr(marker + kMarker.size())));
  }
  auto board = host.files();
  int checked = almanac::runCheck(host);
  if ((checked != 0 && checked != 1) || host.openFiles() != 0 || host.files() != board) std::abort();
  int status = almanac::runAlmanac(host);
  if ((status != 0 && status != 255) || host.openFiles() != 0) std::abort();
  return 0;
}
