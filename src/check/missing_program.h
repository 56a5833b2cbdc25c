// A helper program a run starts and the command interpreter does not find:
// named by the command, with where it was looked for, what the run does
// without it and the fix.
#pragma once

#include <functional>
#include <string>

#include "check/findings.h"
#include "host/host.h"

namespace almanac {

struct MissingProgram {
  std::string what;         // "weekday program"
  std::string commandWord;  // what a run starts: "WEEKDAY.EXE", "BIN\FXCOMP"
  std::string hostPath;     // where the command word leads on this host
  std::string effect;       // what a run does without it
  /// The record of ALMANAC.CFG that names its directory, 0 for none.
  int directoryRecord = 0;
};

/// Where the helper programs are installed, beside almanac: the build's
/// installation directory for programs, "/usr/bin" for the package.
extern const char* const kInstalledProgramsDirectory;

/// The finding for `program`, which the interpreter does not find.
Finding missingProgramFinding(Host& host, const MissingProgram& program);

}  // namespace almanac
