// The names of today's outputs.
#pragma once

#include <string>

#include "config/configuration.h"

namespace almanac {

struct OutputPaths {
  std::string pageScriptPath;  // empty when there is no page script
  std::string colourScreenPath;
  std::string plainScreenPath;
};

/// The outputs of a run whose outputs take `baseName`.
OutputPaths makeOutputPaths(const Configuration& config, const std::string& baseName);

/// Raises the file-already-open failure when two outputs name one file.
void checkOutputsDistinct(Channels& channels, const OutputPaths& paths);

/// Every check that opening the outputs makes before it creates a file, in
/// the same order: two outputs that name one file, then the file-name form,
/// the drive and the directory of each path as it is opened: a directory
/// that is missing or cannot take a new file. Raises the failure the
/// opening would.
void checkOutputPaths(Channels& channels, const OutputPaths& paths);

}  // namespace almanac
