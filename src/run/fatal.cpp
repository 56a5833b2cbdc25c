/*
 * Ends a run, normally or on a failure, whose report is written before the channels close and
 * before the wait for a key.
 */
#include "run/fatal.h"

#include <cstdio>

namespace almanac {

std::string stepLocation(int step) {
  char location[16];
  // The mask keeps the step to four hex digits, so the text always fits: step 12 gives
  // "000C:0000".
  std::snprintf(location, sizeof location, "%04X:0000", step & 0xFFFF);
  return location;
}

std::string failureReport(const Failure& failure, int step) {
  return "\r\n" + std::string(failure.message()) + " in " + "module " + "ALMANAC " + " at address " +
         stepLocation(step) + "\r\n";
}

int stopWithFailure(Terminal& terminal, Channels& channels, const Failure& failure, int step) {
  terminal.writeOutput(failureReport(failure, step));
  channels.closeAllQuietly();
  if (terminal.inputIsTerminal() && terminal.outputIsTerminal()) {
    terminal.writeOutput("\r\nHit any key to return to system");
    terminal.waitForKey();
    terminal.writeOutput("\r\n");
  }
  return 255;
}

void endRun(Channels& channels) { channels.closeAll(); }

}  // namespace almanac
