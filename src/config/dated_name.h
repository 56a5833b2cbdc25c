// Dated output names: "Today" becomes MMDDYY, remembered in YESTER.DAT, and
// the outputs of the previous dated run are removed.
#pragma once

#include <string>

#include "config/configuration.h"
#include "host/clock.h"

namespace almanac {

/// True when the configured base name is "Today": the outputs are named
/// after the day of the run.
bool isDatedRun(const Configuration& config);

/// The base name of the outputs of a run on `date`: MMDDYY on a dated run,
/// the configured one otherwise.
std::string todaysBaseName(const Configuration& config, const LocalDate& date);

/// The first field of YESTER.DAT, read on channel 1.
std::string readPreviousName(Channels& channels);

/// The previous-name file: the output directory, the name and ".ANS".
std::string previousNameFile(const Configuration& config, const std::string& previous);

/// Writes the previous name into its previous-name file.
void writePreviousNameFile(Channels& channels, const Configuration& config, const std::string& previous);

/// Puts today's base name in YESTER.DAT, replaced whole so that it always
/// holds one whole name.
void rewriteYesterFile(Channels& channels, const std::string& baseName);

/// The command that removes the outputs of the previous dated run.
std::string deleteCommand(const Configuration& config, const std::string& previous);

/// True for a name a dated run gives: exactly six digits (MMDDYY). Only such
/// a previous name makes the previous-name file and the delete.
bool isDatedName(const std::string& name);

/// MMDDYY of a date.
std::string datedName(const LocalDate& date);

}  // namespace almanac
