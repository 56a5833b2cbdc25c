// The names of today's outputs.
#pragma once

#include <string>
#include <vector>

#include "output/outputs.h"

namespace almanac {

/// One of today's outputs and the path a run writes it to.
struct OutputPath {
  const Output* output;
  std::string path;
};

/// Today's outputs, those a run makes, in the order of the table.
using OutputPaths = std::vector<OutputPath>;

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
