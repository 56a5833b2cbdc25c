// Dated output names: "Today" becomes MMDDYY, remembered in YESTER.DAT, and
// the outputs of the previous dated run are removed.
#pragma once

#include <string>

#include "config/configuration.h"

namespace almanac {

/// On a dated run, rotates YESTER.DAT, removes the previous outputs and
/// replaces `baseName`. Gives the previous base name (empty otherwise).
std::string applyDatedName(Channels& channels, Configuration& config);

/// The first field of YESTER.DAT, read on channel 1.
std::string readPreviousName(Channels& channels);

/// The previous-name file: the output directory, the name and ".ANS".
std::string previousNameFile(const Configuration& config, const std::string& previous);

/// True when a previous base name may name files in the output directory:
/// not empty, and without a drive, a directory or a wildcard.
bool isPlainPreviousName(const std::string& name);

/// True for a name of exactly six digits, the only names a dated run gives.
bool isDatedName(const std::string& name);

/// MMDDYY of a date text.
std::string datedName(const std::string& dateText);

}  // namespace almanac
