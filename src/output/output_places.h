// The places a run's outputs go to, for a program started as root to look
// at before it works on the board (textfile/board_places.h).
#pragma once

#include <string>
#include <vector>

#include "host/files.h"

namespace almanac {

/// The host paths of the output directory ALMANAC.CFG names and of the
/// outputs there under the configured base name, as far as they exist;
/// nothing when the configuration cannot be read.
std::vector<std::string> outputPlaces(Files& files);

}  // namespace almanac
