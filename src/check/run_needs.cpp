#include "check/run_needs.h"

#include "config/today.h"
#include "textfile/texts.h"

namespace almanac {
namespace {

struct Need {
  std::string what;
  std::string path;
  enum Kind { File, Directory, Program } kind;
};

std::string problemAt(const Need& need, const HostPlace& place) {
  if (need.kind == Need::Program) return "no such program here or on PATH";
  if (!place.directoryFound) return std::string(failureMessage(FailureKind::PathNotFound));
  if (need.kind == Need::Directory) return place.directoryWritable ? "" : "cannot be written";
  return place.exists ? "" : "not found";
}

std::optional<MissingNeed> missing(Channels& channels, const Need& need) {
  MissingNeed report{need.what, need.path, "", ""};
  Host& host = channels.host();
  if (need.kind == Need::Program && host.lookUpProgram(need.path) != ProgramLookup::NotFound) return std::nullopt;
  // A directory is looked at through a name in it.
  std::string probe = need.kind == Need::Directory ? need.path + "X" : need.path;
  Result<DosPath> dos = tryFileNameForm(probe, host.currentDirectoryNames());
  if (!dos.ok()) {
    report.problem = std::string(failureMessage(dos.failure()));
  } else {
    HostPlace place = host.lookAt(dos.value());
    std::size_t cut = need.kind == Need::Directory ? 1 : 0;
    report.dosPath = dos.value().text.substr(0, dos.value().text.size() - cut);
    report.hostPath = place.hostPath.substr(0, place.hostPath.size() - cut);
    report.problem = problemAt(need, place);
  }
  if (report.problem.empty()) return std::nullopt;
  return report;
}

std::vector<Need> needsOf(Channels& channels, const std::optional<Configuration>& config) {
  std::vector<Need> needs{{"configuration", "ALMANAC.CFG", Need::File}};
  needs.push_back({"weekday program", "WEEKDAY.EXE", Need::Program});
  TodaysDate today = readTodaysDate(channels.host());
  needs.push_back({"month file of today", today.monthFileName, Need::File});
  if (!config) return needs;
  if (textsEqual(config->baseName, "Today")) needs.push_back({"name of the last dated run", "YESTER.DAT", Need::File});
  needs.push_back({"output directory", config->outputDirectory, Need::Directory});
  if (config->pageScriptOn())
    needs.push_back({"page compiler", config->compilerDirectory + "FXCOMP", Need::Program});
  return needs;
}

}  // namespace

std::vector<MissingNeed> missingNeeds(Channels& channels, const std::optional<Configuration>& config) {
  std::vector<MissingNeed> found;
  for (const Need& need : needsOf(channels, config))
    if (auto report = missing(channels, need)) found.push_back(*report);
  return found;
}

}  // namespace almanac
