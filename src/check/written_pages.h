// almanac --check --pages: after today's run, what spoils the pages it
// wrote although it ended well: the weekday it took from WEEKDAY.DAT, today's
// entries the board's screens show wrongly, the picture the page compiler
// did not draw. Writes and runs nothing.
#pragma once

#include "host/host.h"

namespace almanac {

/// Writes one line a spoil, "WHERE: WHAT; EFFECT; fix: FIX". Gives 1 when
/// there is one, 0 otherwise.
int runPagesCheck(Host& host);

}  // namespace almanac
