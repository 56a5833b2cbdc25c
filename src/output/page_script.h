// The page script and its compile.
#pragma once

#include <string>
#include <string_view>

#include "config/configuration.h"
#include "select/entries.h"

namespace almanac {

void writePageHeader(Channels& channels, int channel, const Configuration& config);
void writePageEntry(Channels& channels, int channel, const Configuration& config, const ChosenEntry& entry);
void writePageTrailer(Channels& channels, int channel, const Configuration& config);

/// The page compile command of the outputs named `baseName`:
/// compilerDirectory "FXCOMP " outputDirectory baseName.
std::string pageCompileCommand(const Configuration& config, const std::string& baseName);

}  // namespace almanac
