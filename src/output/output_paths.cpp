#include "output/output_paths.h"

#include <optional>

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

namespace {

/// Where the writes of one output land: its file-name form, and the plan of
/// opening it when that form names a file.
struct Reach {
  std::optional<DosPath> form;
  std::optional<WritePlan> plan;
};

/// Each output's reach, each planned once.
std::vector<Reach> reachesOf(Files& files, const OutputPaths& paths) {
  std::vector<std::string> current = files.currentDirectoryNames();
  std::vector<Reach> reaches;
  for (const OutputPath& output : paths) {
    Reach reach;
    if (Result<DosPath> form = tryFileNameForm(output.path, current); form.ok()) reach.form = form.value();
    if (reach.form && reach.form->device == Device::None) reach.plan = files.planWrite(*reach.form, WriteWay::Open, RoomWeighing::Skipped);
    reaches.push_back(std::move(reach));
  }
  return reaches;
}

/// One file in file-name form, or two names whose links lead to one file.
bool reachOneFile(const Reach& a, const Reach& b) {
  if (!a.plan || !b.form) return false;
  if (a.form->text == b.form->text) return true;
  auto reached = [](const std::optional<WritePlan>& plan) {
    return plan && !plan->inPlace && (!plan->refusal || plan->refusal->atClose);
  };
  return reached(a.plan) && reached(b.plan) && a.plan->hostPath == b.plan->hostPath;
}

void checkDistinct(const std::vector<Reach>& reaches) {
  for (std::size_t i = 0; i < reaches.size(); ++i)
    for (std::size_t j = i + 1; j < reaches.size(); ++j)
      if (reachOneFile(reaches[i], reaches[j])) fail(FailureKind::FileAlreadyOpen);
}

}  // namespace

void checkOutputsDistinct(Channels& channels, const OutputPaths& paths) {
  checkDistinct(reachesOf(channels.files(), paths));
}

// A path outside the file-name form names no file yet: its own opening fails
// in turn, after the outputs before it have been created.
void checkOutputPaths(Channels& channels, const OutputPaths& paths) {
  std::vector<Reach> reaches = reachesOf(channels.files(), paths);
  checkDistinct(reaches);
  for (std::size_t i = 0; i < paths.size(); ++i) {
    DosPath dos = channels.dosPath(paths[i].path);
    if (dos.device != Device::None) continue;
    // Each output is made beside its name first: a directory that cannot
    // take a new file takes none of them.
    const WritePlan& plan = *reaches[i].plan;
    if (plan.refusal && plan.byDirectory) fail(plan.refusal->kind);
  }
}

}  // namespace almanac
