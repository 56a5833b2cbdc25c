#include "check/output_check.h"

#include <vector>

#include "check/refused_files.h"
#include "config/dated_name.h"
#include "config/output_paths.h"
#include "host/failure.h"
#include "textfile/system_date.h"
#include "textfile/texts.h"

namespace almanac {
namespace {

struct Output {
  const char* name;
  const char* records;
  std::string path;
};

std::string stopsWith(FailureKind kind) { return "a run stops with \"" + std::string(failureMessage(kind)) + "\""; }

std::vector<Output> outputsOf(const OutputPaths& paths) {
  std::vector<Output> outputs;
  for (const Output& output : {Output{"page script", "records 4 and 5", paths.pageScriptPath},
                               Output{"colour screen file", "records 4, 5 and 9", paths.colourScreenPath},
                               Output{"plain screen file", "records 4, 5 and 10", paths.plainScreenPath}})
    if (!output.path.empty()) outputs.push_back(output);
  return outputs;
}

/// Outputs whose names hold what a run can neither write nor replace.
void reportRefusedOutputs(Host& host, const OutputPaths& paths, Findings& findings) {
  for (const Output& output : outputsOf(paths)) {
    if (std::optional<RefusedFile> file = refusedFileItself(host, output.path))
      reportRefusedFile(*file, "today's " + std::string(output.name),
                        stopsWith(file->refusal.kind) + " when it writes it", findings);
  }
}

}  // namespace

void checkOutputs(Host& host, const Configuration& config, Findings& findings) {
  OutputPaths paths = makeOutputPaths(config, todaysBaseName(config, host.today()));
  bool named = true;
  for (const Output& output : outputsOf(paths)) {
    auto fault = fileNameFault(output.path, host.currentDirectoryNames());
    if (!fault) continue;
    named = false;
    findings.add({"ALMANAC.CFG " + std::string(output.records),
                  "today's " + std::string(output.name) + " \"" + output.path + "\": " + fault->why,
                  stopsWith(fault->kind) + " when it creates it"});
  }
  if (!named) return;
  reportRefusedOutputs(host, paths, findings);
  TextStore store;
  Channels channels(host, store);
  try {
    checkOutputsDistinct(channels, paths);
  } catch (const Failure& failure) {
    std::string names = channels.dosPath(paths.colourScreenPath).text + ", " + channels.dosPath(paths.plainScreenPath).text;
    if (!paths.pageScriptPath.empty()) names = channels.dosPath(paths.pageScriptPath).text + ", " + names;
    findings.add({"ALMANAC.CFG records 9 and 10", "today's outputs " + names + " name one file twice",
                  stopsWith(failure.kind) + " before it creates any of them"});
  }
}

}  // namespace almanac
