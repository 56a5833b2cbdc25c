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

OutputPaths makeOutputPaths(const Configuration& config);

/// Raises the file-already-open failure when two outputs name one file.
void checkOutputsDistinct(Channels& channels, const OutputPaths& paths);

/// Every check that opening the outputs makes before it creates a file, in
/// the same order: two outputs that name one file, then the file-name form
/// and the drive of each path as it is opened. Raises the failure the
/// opening would.
void checkOutputPaths(Channels& channels, const OutputPaths& paths);

}  // namespace almanac
