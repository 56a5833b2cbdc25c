#include "config/output_paths.h"

#include "host/failure.h"
#include "textfile/texts.h"

namespace almanac {
namespace {

std::string outputPath(const Configuration& config, const std::string& baseName, const std::string& extension) {
  return joinTexts(joinTexts(config.outputDirectory, baseName), extension);
}

}  // namespace

OutputPaths makeOutputPaths(const Configuration& config, const std::string& baseName) {
  OutputPaths paths;
  if (config.pageScriptOn()) paths.pageScriptPath = outputPath(config, baseName, ".TFX");
  paths.colourScreenPath = outputPath(config, baseName, joinTexts(".", config.colourExtension));
  paths.plainScreenPath = outputPath(config, baseName, joinTexts(".", config.plainExtension));
  return paths;
}

// A path outside the file-name form names no file yet: its own opening fails
// in turn, after the outputs before it have been created.
void checkOutputsDistinct(Channels& channels, const OutputPaths& paths) {
  bool clash = channels.sameFile(paths.colourScreenPath, paths.plainScreenPath);
  if (!paths.pageScriptPath.empty())
    clash = clash || channels.sameFile(paths.pageScriptPath, paths.colourScreenPath) ||
            channels.sameFile(paths.pageScriptPath, paths.plainScreenPath);
  if (clash) fail(FailureKind::FileAlreadyOpen);
}

void checkOutputPaths(Channels& channels, const OutputPaths& paths) {
  checkOutputsDistinct(channels, paths);
  for (const std::string* path : {&paths.pageScriptPath, &paths.colourScreenPath, &paths.plainScreenPath}) {
    if (path->empty()) continue;
    DosPath dos = channels.dosPath(*path);
    if (dos.device != Device::None) continue;
    // Each output is made beside its name first: a directory that cannot
    // take a new file takes none of them.
    HostPlace place = channels.files().lookAt(dos);
    if (!place.directoryFound) fail(FailureKind::PathNotFound);
    if (place.newFileRefused) fail(place.newFileRefused->kind);
  }
}

}  // namespace almanac
