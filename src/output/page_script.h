// The page script and its compile.
#pragma once

#include <string>
#include <string_view>

#include "config/configuration.h"
#include "select/entries.h"

namespace almanac {

constexpr int kPageChannel = 1;

void openPageScript(Channels& channels, const std::string& pageScriptPath);
void writePageHeader(Channels& channels, const Configuration& config);
void writePageEntry(Channels& channels, const Configuration& config, Category category, float y,
                    std::string_view text);
void writePageTrailer(Channels& channels, const Configuration& config);
void closePageScript(Channels& channels);

/// The page compile command: compilerDirectory "FXCOMP " outputDirectory baseName.
std::string pageCompileCommand(const Configuration& config);
void runPageCompiler(Host& host, const Configuration& config);

}  // namespace almanac
