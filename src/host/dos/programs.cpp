/*
 * Starts a host program with posix_spawn and waits for it to end. The COMSPEC route first turns
 * the name into a host path and needs trustedProgram to give one back, then uses the same
 * start-and-wait and turns its error number into a named failure.
 */
#include "host/dos/programs.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "host/dos/directory_listings.h"
#include "host/dos/dos_names.h"
#include "host/failure.h"
#include "host/guard/program_trust.h"

extern char** environ;

namespace almanac {
namespace {

// The text is tried as a host path first, then as a DOS path; when neither leads to a file it
// comes back unchanged.
std::string interpreterPath(const std::string& comspec) {
  if (access(comspec.c_str(), X_OK) == 0) return comspec;
  Result<DosPath> dos = tryFileNameForm(comspec, {});
  if (!dos.ok()) return comspec;
  return findHostPath(dos.value()).value_or(comspec);
}

}  // namespace

int runProgram(const std::string& program, const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child;
  // posix_spawn returns the error number itself, so errno is not read here.
  int error = posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (error != 0) return error;
  int status;
  // A signal can break the wait off with EINTR; waiting again makes sure the child has ended
  // before the listings are dropped.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  forgetListings();  // the program may have changed any directory
  return 0;
}

void runInterpreterProgram(const std::string& comspec, const std::string& command) {
  std::optional<std::string> interpreter = trustedProgram(interpreterPath(comspec));
  if (!interpreter) fail(FailureKind::IllegalCall);
  int error = runProgram(*interpreter, {"/C", command});
  if (error == ENOMEM || error == EAGAIN) fail(FailureKind::OutOfMemory);
  if (error != 0) fail(FailureKind::IllegalCall);
}

}  // namespace almanac
