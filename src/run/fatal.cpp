#include "run/fatal.h"

#include <cstdio>

namespace almanac {

std::string failureReport(const Failure& failure, int step) {
  char location[16];
  std::snprintf(location, sizeof location, "%04X:%04X", step & 0xFFFF, failure.number() & 0xFFFF);
  return "\r\n" + std::string(failure.message()) + " in " + "module " + "ALMANAC " + " at address " +
         location + "\r\n";
}

int stopWithFailure(Channels& channels, const Failure& failure, int step) {
  Host& host = channels.host();
  host.writeOutput(failureReport(failure, step));
  channels.closeAllQuietly();
  if (host.inputIsTerminal() && host.outputIsTerminal()) {
    host.writeOutput("\r\nHit any key to return to system");
    host.waitForKey();
    host.writeOutput("\r\n");
  }
  return 255;
}

int endRun(Channels& channels) {
  channels.closeAll();
  return 0;
}

}  // namespace almanac
