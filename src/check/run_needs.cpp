#include "check/run_needs.h"

#include <unistd.h>

#include <cstdlib>

#include "config/today.h"
#include "host/dos_names.h"
#include "host/interpreter.h"
#include "host/failure.h"
#include "textfile/texts.h"

namespace almanac {
namespace {

struct Need {
  std::string what;
  std::string path;
  enum Kind { File, Directory, Program } kind;
};

std::optional<MissingNeed> missing(Channels& channels, const Need& need) {
  MissingNeed report{need.what, need.path, "", ""};
  try {
    DosPath dos = channels.dosPath(need.kind == Need::Directory ? need.path + "X" : need.path);
    report.dosPath = dos.text;
    report.hostPath = describeHostPath(dos);
    if (need.kind == Need::Directory) {
      report.dosPath = dos.text.substr(0, dos.text.size() - 1);
      report.hostPath = report.hostPath.substr(0, report.hostPath.size() - 1);
      std::string directory = hostDirectoryOf(dos);
      if (access(directory.c_str(), W_OK) != 0) report.problem = "cannot be written";
    } else if (need.kind == Need::Program) {
      if (!findProgram(need.path)) report.problem = "no such program here or on PATH";
    } else {
      bool exists = false;
      hostPathOf(dos, &exists);
      if (!exists) report.problem = "not found";
    }
  } catch (const Failure& failure) {
    report.problem = std::string(failure.message());
  }
  if (report.problem.empty()) return std::nullopt;
  return report;
}

std::vector<Need> needsOf(Channels& channels, const std::optional<Configuration>& config) {
  std::vector<Need> needs{{"configuration", "ALMANAC.CFG", Need::File}};
  const char* comspec = std::getenv("COMSPEC");
  if (!comspec) needs.push_back({"weekday program", "WEEKDAY.EXE", Need::Program});
  TodaysDate today = readTodaysDate(channels.host());
  needs.push_back({"month file of today", today.monthFileName, Need::File});
  if (!config) return needs;
  if (textsEqual(config->baseName, "Today")) needs.push_back({"name of the last dated run", "YESTER.DAT", Need::File});
  needs.push_back({"output directory", config->outputDirectory, Need::Directory});
  if (config->pageScriptOn() && !comspec)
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
