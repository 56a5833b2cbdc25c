// The host layer: the one narrow interface through which a run reaches the
// operating system, in four parts by concern. Everything above it is the
// system's own logic; only the implementations of these interfaces know
// POSIX. Code that needs one part takes that part alone.
#pragma once

#include "host/clock.h"
#include "host/files.h"
#include "host/programs.h"
#include "host/terminal.h"

namespace almanac {

/// The whole host a run needs.
class Host : public Files, public Programs, public Terminal, public ClockAndLocale {};

/// The host this program runs on.
Host& realHost();

}  // namespace almanac
