// The month data file, loaded whole into the line table.
#pragma once

#include <string>
#include <vector>

#include "run/channels.h"

namespace almanac {

/// The month file's lines in file order. The scan also looks at the empty
/// position after the last line.
using LineTable = std::vector<std::string>;

constexpr std::size_t kMonthFileBuffer = 500;

/// Reads `monthFileName` on channel 1; every line is kept in the text store.
LineTable loadMonthFile(Channels& channels, const std::string& monthFileName);

}  // namespace almanac
