// The two ways a run ends.
#pragma once

#include <string>

#include "host/terminal.h"
#include "textfile/channels.h"
#include "host/failure.h"

namespace almanac {

/// The location of a failure at run step `step`: "0003:0000" for step 3.
/// It names the step alone, whatever failed there.
std::string stepLocation(int step);

/// The fatal message line, CR LF before and after it. `step` is the run step
/// that failed.
std::string failureReport(const Failure& failure, int step);

/// Reports the failure, closes every channel, waits for a key at an
/// interactive console; gives the exit status 255.
int stopWithFailure(Terminal& terminal, Channels& channels, const Failure& failure, int step);

/// Closes every channel: the normal end, after which the run gives the exit
/// status 0.
void endRun(Channels& channels);

}  // namespace almanac
