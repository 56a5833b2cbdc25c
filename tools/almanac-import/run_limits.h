// What a month file must keep to for a run to load it: every line within
// the text limit, all lines together within the run's text store.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "almanac-import/entry.h"

namespace almanac::importer {

/// What a run keeps in its text store beside the month file's lines: the
/// month file's read buffer, the configuration's texts, the names and the
/// keys. Room for a configuration of long texts.
inline constexpr std::size_t kRoomForTheRest = 4096;

/// Why the month file `name` of `entries` would stop a run, each naming
/// the calendar lines at fault; empty for a file that a run loads.
std::vector<std::string> runLimitProblems(const std::string& name, const std::vector<const ImportedEntry*>& entries);

}  // namespace almanac::importer
