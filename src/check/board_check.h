// What the board directory gives a run and the programs it starts: the lock
// that keeps a second run out, the weekday program's file, the page
// compiler's picture.
#pragma once

#include <optional>
#include <string>

#include "check/findings.h"
#include "config/configuration.h"
#include "host/host.h"

namespace almanac {

void checkBoard(Host& host, const std::optional<Configuration>& config, Findings& findings);

/// What a run makes of the WEEKDAY.DAT that is there when the weekday
/// program writes none: "a run takes weekday 4, not today's 5, ...".
std::string staleWeekdayEffect(Host& host);

}  // namespace almanac
