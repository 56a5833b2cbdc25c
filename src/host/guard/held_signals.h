// Holding off the signals that ask a program to end (SIGHUP, SIGINT,
// SIGTERM) while it has something on the disk it must not leave half done:
// one that comes meanwhile is acted on as soon as that is over.
#pragma once

#include <signal.h>

namespace almanac {

class HeldEndSignals {
 public:
  HeldEndSignals();
  ~HeldEndSignals();
  HeldEndSignals(const HeldEndSignals&) = delete;
  HeldEndSignals& operator=(const HeldEndSignals&) = delete;

 private:
  sigset_t before_;
};

}  // namespace almanac
