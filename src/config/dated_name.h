// Dated output names: "Today" becomes MMDDYY, remembered in YESTER.DAT, and
// the outputs of the previous dated run are removed.
#pragma once

#include <string>

#include "config/configuration.h"

namespace almanac {

/// On a dated run, rotates YESTER.DAT, removes the previous outputs and
/// replaces `baseName` with the MMDDYY of `dateText`, the date the run took
/// at its start. Stops first, having changed nothing, with the failure that
/// opening today's outputs would meet. Gives the previous base name (empty
/// otherwise).
std::string applyDatedName(Channels& channels, Configuration& config, const std::string& dateText);

/// The first field of YESTER.DAT, read on channel 1.
std::string readPreviousName(Channels& channels);

/// The previous-name file: the output directory, the name and ".ANS".
std::string previousNameFile(const Configuration& config, const std::string& previous);

/// True for a name a dated run gives: exactly six digits (MMDDYY). Only such
/// a previous name makes the previous-name file and the delete.
bool isDatedName(const std::string& name);

/// MMDDYY of a date text.
std::string datedName(const std::string& dateText);

}  // namespace almanac
