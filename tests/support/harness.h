// Running the built programs as an operator would: in a scratch directory of
// their own, with the clock set by libfaketime and a controlled environment.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/scratch_files.h"

namespace almanac::e2e {

/// The command words that start a program as the user nobody, of the group
/// nogroup alone, as a board's own user would start it.
extern const std::vector<std::string> kAsNobody;

/// The host path of a built program: "almanac", "weekday", "fxcomp".
std::string builtProgram(const std::string& name);

/// The host paths of the tools the tests run, as found when the build was
/// configured; nothing for a tool that was not found.
struct Tools {
  std::optional<std::string> faketimeLibrary;
  std::optional<std::string> tmux;
  std::optional<std::string> groff;
  std::optional<std::string> rsvgConvert;
  std::optional<std::string> systemdAnalyze;
  std::optional<std::string> man;
  std::optional<std::string> strace;
  std::optional<std::string> chromium;
  std::optional<std::string> tidy;
  std::optional<std::string> python3;
  std::optional<std::string> axeCore;  // axe-core's script
  std::string cmake;
};
extern const Tools kTools;

/// Calls job(0) to job(count - 1), a few at a time on threads of their own:
/// for runs by the hundred.
void inParallel(std::size_t count, const std::function<void(std::size_t)>& job);

/// What the program's standard output is.
enum class StandardOutput {
  Captured,    // a pipe the test reads
  BrokenPipe,  // a pipe whose reading end is closed, as in `program | true`
  Closed,      // no descriptor 1 at all, as in `program >&-`
};

struct Environment {
  /// The local date the program sees, as libfaketime takes it; the clock
  /// runs from noon of that day.
  std::string date = "1994-07-04";
  /// Without libfaketime the program sees the system clock: for runs that
  /// must not find any descriptor taken before they start.
  bool fakeClock = true;
  /// Whether PATH holds the build directory, where the helper programs are.
  bool helpersOnPath = true;
  /// Host directories put in front of PATH.
  std::vector<std::string> pathDirectories;
  /// Further variables, "COMSPEC=...", besides PATH and TZ.
  std::vector<std::string> variables;
  /// The working directory, relative to the scratch directory.
  std::string directory;
  /// The program's arguments.
  std::vector<std::string> arguments;
  /// The largest file, in bytes, that the program and the commands it runs
  /// may write (RLIMIT_FSIZE, SIGXFSZ ignored): a write past it fails as on a
  /// full disk.
  std::optional<std::uint64_t> fileSizeLimit;
  /// Kills the program and the commands it runs with SIGKILL (or
  /// `killSignal`) this long after its start.
  std::optional<std::chrono::microseconds> killAfter;
  int killSignal = 9;  // SIGKILL
  /// Kills the program and the commands it runs with SIGKILL when it has not
  /// ended this long after its start: for a run that might never end.
  std::optional<std::chrono::seconds> timeLimit;
  /// Whether file modes bind the program and the commands it runs even when
  /// the tests run as root: root's override of them (CAP_DAC_OVERRIDE,
  /// CAP_DAC_READ_SEARCH) is dropped for the program.
  bool fileModesBind = false;
  /// Whether the program runs as the user nobody (through setpriv), as a
  /// board's own user would; it then makes its own clock for the commands
  /// it runs, as the test's is root's.
  bool asNobody = false;
  StandardOutput output = StandardOutput::Captured;
  /// The most address space, in bytes, the program may take (RLIMIT_AS).
  std::optional<std::uint64_t> addressSpaceLimit;
};

struct Outcome {
  int status;  // the exit status; 128 + the signal for a killed program
  std::string output;
  /// The largest resident size of the program and the commands it ran, in
  /// KiB (ru_maxrss).
  long peakKiB = 0;
};

/// A fresh directory /tmp/almXXXXXX, removed with everything in it at the
/// end, in which the built programs run.
class Scratch : public test::ScratchFiles {
 public:
  /// Runs `program` with the environment's arguments under libfaketime,
  /// standard input from /dev/null, standard output captured. Runs from
  /// several threads at once do not disturb each other.
  Outcome run(const std::string& program, const Environment& environment = {}) const;
};

}  // namespace almanac::e2e
