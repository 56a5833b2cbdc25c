/*
 * Blocks the three signals for the object's lifetime; the destructor puts back the saved mask, so
 * nested objects unblock nothing early.
 */
#include "host/guard/held_signals.h"

#include <initializer_list>

namespace almanac {

HeldEndSignals::HeldEndSignals() {
  sigset_t held;
  sigemptyset(&held);
  for (int signal : {SIGHUP, SIGINT, SIGTERM}) sigaddset(&held, signal);
  sigprocmask(SIG_BLOCK, &held, &before_);
}

HeldEndSignals::~HeldEndSignals() { sigprocmask(SIG_SETMASK, &before_, nullptr); }

}  // namespace almanac
