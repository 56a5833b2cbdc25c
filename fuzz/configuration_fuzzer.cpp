// The configuration reader with the input as ALMANAC.CFG. A failure of the
// run is an expected outcome; anything else is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "config/configuration.h"
#include "support/fake_host.h"
#include "textfile/channels.h"
#include "host/failure.h"
#include "textfile/text_store.h"

using almanac::test::inWork;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  almanac::test::FakeHost host;
  host.setFile(inWork("ALMANAC.CFG"), std::string(reinterpret_cast<const char*>(data), size));
  almanac::TextStore store;
  try {
    almanac::Channels channels(host, store);
    almanac::readConfiguration(channels);
    // A configuration that was read leaves its file closed.
    if (host.openFiles() != 0) std::abort();
  } catch (const almanac::Failure&) {
  }
  if (host.openFiles() != 0) std::abort();
  return 0;
}
