// The two ways a run ends.
#pragma once

#include <string>

#include "textfile/channels.h"
#include "host/failure.h"

namespace almanac {

/// The fatal message line, CR LF before and after it. `step` is the run step
/// that failed; it makes the location.
std::string failureReport(const Failure& failure, int step);

/// Reports the failure, closes every channel, waits for a key at an
/// interactive console; gives the exit status 255.
int stopWithFailure(Channels& channels, const Failure& failure, int step);

/// Closes every channel; gives the exit status 0.
int endRun(Channels& channels);

}  // namespace almanac
