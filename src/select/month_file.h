// The month data file, loaded whole into the line table.
#pragma once

#include <string>

#include "textfile/channels.h"
#include "select/line_table.h"

namespace almanac {

constexpr std::size_t kMonthFileBuffer = 500;

/// Reads `monthFileName` on channel 1; every line is kept in the text store.
LineTable loadMonthFile(Channels& channels, const std::string& monthFileName);

/// The same into `lines`, which holds every line read before a failure.
void loadMonthFile(Channels& channels, const std::string& monthFileName, LineTable& lines);

}  // namespace almanac
