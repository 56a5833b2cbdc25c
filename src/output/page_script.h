// The page script and its compile.
#pragma once

#include <string>
#include <string_view>

#include "config/configuration.h"
#include "select/entries.h"

namespace almanac {

void openPageScript(Channels& channels, const std::string& pageScriptPath);
void writePageHeader(Channels& channels, const Configuration& config);
void writePageEntry(Channels& channels, const Configuration& config, const ChosenEntry& entry);
void writePageTrailer(Channels& channels, const Configuration& config);
void closePageScript(Channels& channels);

/// The page compile command of the outputs named `baseName`:
/// compilerDirectory "FXCOMP " outputDirectory baseName.
std::string pageCompileCommand(const Configuration& config, const std::string& baseName);

}  // namespace almanac
