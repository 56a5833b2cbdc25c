#include "run/dry_run.h"

#include <algorithm>

#include "config/today.h"
#include "host/sandbox_host.h"
#include "textfile/page_layout.h"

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

/// Keeps the entries that have a row on the screen, in the order of the rows.
class ShownEntries {
 public:
  void keep(const ChosenEntry& entry) {
    if (screenRow(entry.category, entry.slot)) entries_.push_back({entry.category, entry.slot, std::string(entry.text)});
  }
  std::vector<PageEntry> inRowOrder() && {
    std::stable_sort(entries_.begin(), entries_.end(), [](const PageEntry& a, const PageEntry& b) {
      return screenRow(a.category, a.slot) < screenRow(b.category, b.slot);
    });
    return std::move(entries_);
  }

 private:
  std::vector<PageEntry> entries_;
};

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
  SandboxHost sandbox(host, date, [weekdayFound, date](SandboxHost& self, const std::string& command) {
    if (command != kWeekdayCommand || !weekdayFound) return;
    // The weekday program replaces its file whole, or fails and leaves it as
    // it is; the run goes on either way.
    try {
      self.replaceWhole(fileNameForm(kWeekdayFile, self.currentDirectoryNames()),
                        std::to_string(date.weekday) + "\r\n");
    } catch (const Failure&) {
    }
  });
  if (standIn) sandbox.setFile(fileNameForm(standIn->name, host.currentDirectoryNames()), standIn->bytes);
  ShownEntries shown;
  TriedRun run = tryRun(sandbox, [&shown](const ChosenEntry& entry) { shown.keep(entry); });
  if (run.stop) {
    bool named = isFileFailure(run.stop->failure.kind) && sandbox.lastFile();
    return {run.stop, named ? fileText(host, *sandbox.lastFile()) : "", "", {}, sandbox.noRoom()};
  }
  return {std::nullopt, "", previewedPage(sandbox, run.outputs), std::move(shown).inRowOrder(), sandbox.noRoom()};
}

std::string stepText(const RunStop& stop) {
  return "step " + std::to_string(stop.step) + " (" + stop.stepName + ")";
}

}  // namespace almanac
