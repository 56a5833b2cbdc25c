#include "run/dry_run.h"

#include "config/today.h"
#include "host/sandbox_host.h"

namespace almanac {
namespace {

/// Whether the failure is one a file gives, opened, read or written.
bool isFileFailure(FailureKind kind) {
  switch (kind) {
    case FailureKind::FileNotFound:
    case FailureKind::PastEndOfFile:
    case FailureKind::AccessError:
    case FailureKind::PathNotFound:
    case FailureKind::PermissionDenied:
    case FailureKind::DiskFull:
    case FailureKind::DeviceIoError:
    case FailureKind::BadFileMode: return true;
    default: return false;
  }
}

std::string fileText(Host& host, const DosPath& path) {
  return path.text + " (on this host " + host.lookAt(path).hostPath + ")";
}

/// What the run on `sandbox` wrote of the output the preview shows.
std::string previewedPage(SandboxHost& sandbox, const OutputPaths& outputs) {
  for (const OutputPath& out : outputs)
    if (out.output->previewed) return sandbox.written(fileNameForm(out.path, sandbox.currentDirectoryNames()));
  return {};
}

}  // namespace

DryRun dryRun(Host& host, const LocalDate& date, const std::optional<StandIn>& standIn) {
  bool weekdayFound = host.lookUpProgram(kWeekdayCommand) != ProgramLookup::NotFound;
  SandboxHost sandbox(host, date, [&host, weekdayFound, date](SandboxHost& self, const std::string& command) {
    if (command != kWeekdayCommand || !weekdayFound) return;
    // The weekday program replaces its file whole, or leaves it as it is.
    DosPath file = fileNameForm(kWeekdayFile, self.currentDirectoryNames());
    if (!host.planWrite(file, WriteWay::Replace).refusal) self.setFile(file, std::to_string(date.weekday) + "\r\n");
  });
  if (standIn) sandbox.setFile(fileNameForm(standIn->name, host.currentDirectoryNames()), standIn->bytes);
  TriedRun run = tryRun(sandbox);
  if (run.stop) {
    bool named = isFileFailure(run.stop->failure.kind) && sandbox.lastFile();
    return {run.stop, named ? fileText(host, *sandbox.lastFile()) : "", ""};
  }
  return {std::nullopt, "", previewedPage(sandbox, run.outputs)};
}

std::string stepText(const RunStop& stop) {
  return "step " + std::to_string(stop.step) + " (" + stop.stepName + ")";
}

}  // namespace almanac
