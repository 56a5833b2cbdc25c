#include "check/run_needs.h"

#include <vector>

#include "config/today.h"
#include "host/failure.h"
#include "textfile/texts.h"

namespace almanac {
namespace {

struct Need {
  std::string what;
  std::string path;
  enum Kind { File, Directory, Program } kind;
  /// What a run does when the need is amiss, and the fix.
  std::string effect = "";
};

// A directory is written by the user a run runs as: a board copied as root,
// say, is not the board user's until it is given to it.
constexpr const char* kGiveItToTheRunsUser = "give it to the user a run runs as (chown -R)";

/// Where the need is, and what is amiss with it; empty when nothing is.
std::string problemWith(Host& host, const Need& need, DosPath& dos, std::string& hostPath) {
  try {
    TextStore store;
    Channels channels(host, store);
    dos = channels.dosPath(need.kind == Need::Directory ? need.path + "X" : need.path);
  } catch (const Failure& failure) {
    return std::string(failure.message());
  }
  HostPlace place = host.lookAt(dos);
  hostPath = place.hostPath;
  switch (need.kind) {
    case Need::Directory:
      dos.text.pop_back(), hostPath.pop_back();  // the "X" that made it a path of a file in it
      if (!place.directoryFound) return std::string(failureMessage(FailureKind::PathNotFound));
      return place.newFileRefused ? "cannot be written" : "";
    case Need::Program:
      return host.lookUpProgram(need.path) == ProgramLookup::NotFound ? "no such program here or on PATH" : "";
    case Need::File:
      break;
  }
  return place.exists ? "" : "not found";
}

std::vector<Need> needsOf(Host& host, const std::optional<Configuration>& config) {
  std::vector<Need> needs{{"configuration", "ALMANAC.CFG", Need::File},
                          {"weekday program", kWeekdayCommand, Need::Program},
                          {"board directory", "", Need::Directory,
                           std::string("the weekday program cannot write WEEKDAY.DAT there, nor a dated run "
                                       "YESTER.DAT; ") +
                               kGiveItToTheRunsUser},
                          {"month file of today", readTodaysDate(host).monthFileName, Need::File}};
  if (!config) return needs;
  if (textsEqual(config->baseName, "Today")) needs.push_back({"name of the last dated run", "YESTER.DAT", Need::File});
  needs.push_back({"output directory", config->outputDirectory, Need::Directory, kGiveItToTheRunsUser});
  if (config->pageScriptOn()) needs.push_back({"page compiler", config->compilerDirectory + "FXCOMP", Need::Program});
  return needs;
}

}  // namespace

void checkNeeds(Host& host, const std::optional<Configuration>& config, Findings& findings) {
  for (const Need& need : needsOf(host, config)) {
    DosPath dos;
    dos.text = need.path;
    std::string hostPath;
    std::string problem = problemWith(host, need, dos, hostPath);
    if (problem.empty()) continue;
    std::string where = "a run needs the " + need.what + " " + dos.text;
    if (!hostPath.empty()) where += " (on this host " + hostPath + ")";
    findings.add({where, problem, problem == "cannot be written" ? need.effect : ""});
  }
}

}  // namespace almanac
