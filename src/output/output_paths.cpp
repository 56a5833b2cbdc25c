#include "output/output_paths.h"

#include "host/failure.h"
#include "textfile/texts.h"

namespace almanac {

OutputPaths makeOutputPaths(const Configuration& config, const std::string& baseName) {
  OutputPaths paths;
  for (const Output& output : outputs())
    if (output.made(config))
      paths.push_back({&output, joinTexts(joinTexts(config.outputDirectory, baseName), output.extension(config))});
  return paths;
}

// A path outside the file-name form names no file yet: its own opening fails
// in turn, after the outputs before it have been created.
void checkOutputsDistinct(Channels& channels, const OutputPaths& paths) {
  for (std::size_t i = 0; i < paths.size(); ++i)
    for (std::size_t j = i + 1; j < paths.size(); ++j)
      if (channels.sameFile(paths[i].path, paths[j].path)) fail(FailureKind::FileAlreadyOpen);
}

void checkOutputPaths(Channels& channels, const OutputPaths& paths) {
  checkOutputsDistinct(channels, paths);
  for (const OutputPath& output : paths) {
    DosPath dos = channels.dosPath(output.path);
    if (dos.device != Device::None) continue;
    // Each output is made beside its name first: a directory that cannot
    // take a new file takes none of them.
    WritePlan plan = channels.files().planWrite(dos, WriteWay::Open);
    if (plan.refusal && plan.byDirectory) fail(plan.refusal->kind);
  }
}

}  // namespace almanac
