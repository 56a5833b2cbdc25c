/*
 * Lists what a run needs today and reports each need that is not met. needsOf builds the list from
 * the configuration, and problemWith resolves each path and returns a text that is empty when all
 * is well. checkNeeds then words the finding, handing programs with a known host path to
 * missingProgramFinding. Problems travel as text, with the resolved path and the refusal flag
 * passed back through reference parameters.
 */
#include "check/run_needs.h"

#include <vector>

#include "check/board_check.h"
#include "check/missing_program.h"
#include "check/refused_files.h"
#include "config/today.h"
#include "host/failure.h"
#include "textfile/texts.h"

namespace almanac {
namespace {

constexpr int kCompilerDirectoryRecord = 6;

struct Need {
  std::string what;
  std::string path;
  enum Kind { File, Directory, Program } kind;
  /// What a run does where a directory refuses it new files, or without
  /// the program.
  std::string effect = "";
  /// The record of ALMANAC.CFG that names a program's directory.
  int directoryRecord = 0;
};

// Only NotFound counts as a problem; any other lookup result passes as met.
std::string programProblem(Host& host, const Need& need) {
  return host.lookUpProgram(need.path) == ProgramLookup::NotFound ? "no such program here or on PATH" : "";
}

/// Where the need is, and what is amiss with it; empty when nothing is.
std::string problemWith(Host& host, const Need& need, DosPath& dos, std::string& hostPath, bool& refused) {
  try {
    TextStore store;
    Channels channels(host, store);
    // A directory is checked through a file in it, so the empty path of the board directory
    // becomes "X" in the current directory.
    dos = channels.dosPath(need.kind == Need::Directory ? need.path + "X" : need.path);
  } catch (const Failure& failure) {
    // Returns before hostPath is set, and checkNeeds relies on it being empty to leave out the
    // host path.
    return std::string(failure.message());
  }
  if (dos.device != Device::None) {
    // A device takes every file written in it; a program is not one.
    dos.text = need.path;
    return need.kind == Need::Program ? programProblem(host, need) : "";
  }
  HostPlace place = host.lookAt(dos);
  hostPath = place.hostPath;
  switch (need.kind) {
    case Need::Directory:
      dos.text.pop_back(), hostPath.pop_back();  // the "X" that made it a path of a file in it
      if (!place.directoryFound) return std::string(failureMessage(FailureKind::PathNotFound));
      // Only a refusal by the directory matters here: one that concerns the made-up file "X" alone
      // says nothing of the directory.
      if (WritePlan plan = host.planWrite(dos, WriteWay::Open, RoomWeighing::Skipped); plan.refusal && plan.byDirectory) {
        refused = true;
        return refusalText(*plan.refusal);
      }
      return "";
    case Need::Program:
      return programProblem(host, need);
    case Need::File:
      break;
  }
  if (!place.exists) return "not found";
  return place.notAFile.empty() ? "" : place.notAFile + ", not a regular file: a run reads none";
}

std::vector<Need> needsOf(Host& host, const std::optional<Configuration>& config) {
  std::vector<Need> needs{{"configuration", "ALMANAC.CFG", Need::File},
                          {"weekday program", kWeekdayCommand, Need::Program,
                           "it reads the WEEKDAY.DAT an earlier day left: " + staleWeekdayEffect(host)},
                          {"board directory", "", Need::Directory,
                           "the weekday program cannot write WEEKDAY.DAT there, nor a dated run YESTER.DAT"},
                          {"month file of today", readTodaysDate(host).monthFileName, Need::File}};
  // Without a configuration only the needs that do not depend on it can be listed.
  if (!config) return needs;
  if (textsEqual(config->baseName, "Today")) needs.push_back({"name of the last dated run", "YESTER.DAT", Need::File});
  needs.push_back({"output directory", config->outputDirectory, Need::Directory, "a run can make no output there"});
  // A compilerDirectory of "BIN\" gives "BIN\FXCOMP" and record 6. An empty one gives plain
  // "FXCOMP" and record 0, which makes the fix speak of PATH instead of a record.
  if (config->pageScriptOn())
    needs.push_back({"page compiler", config->compilerDirectory + "FXCOMP", Need::Program,
                     "today's page script is written, but no picture of the page (.SVG) is drawn from it",
                     config->compilerDirectory.empty() ? 0 : kCompilerDirectoryRecord});
  return needs;
}

}  // namespace

void checkNeeds(Host& host, const std::optional<Configuration>& config, Findings& findings) {
  for (const Need& need : needsOf(host, config)) {
    DosPath dos;
    // Set beforehand so that the finding can still name the need when dosPath throws and `dos` is
    // never assigned.
    dos.text = need.path;
    std::string hostPath;
    bool refused = false;
    std::string problem = problemWith(host, need, dos, hostPath, refused);
    if (problem.empty()) continue;
    // A program whose path fails to resolve or names a device has no host path, so it falls
    // through to the general finding below.
    if (need.kind == Need::Program && !hostPath.empty()) {
      findings.add(missingProgramFinding(host, {need.what, need.path, hostPath, need.effect, need.directoryRecord}));
      continue;
    }
    std::string where = "a run needs the " + need.what + " " + dos.text;
    if (!hostPath.empty()) where += " (on this host " + hostPath + ")";
    // The effect text describes a directory that refuses new files, so a missing directory or file
    // is reported without it.
    findings.add({where, problem, refused ? need.effect : ""});
  }
}

}  // namespace almanac
