#include "host/guard/process_start.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace almanac {
namespace {

bool openStandardDescriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    // The lowest free descriptor is `fd` itself: those below it are open.
    if (open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY) != fd) return false;
  }
  return true;
}

void ignoreSignal(int) {}

/// A handler rather than SIG_IGN: the programs a run starts get the default
/// back when they are executed, as they would have had it.
void surviveClosedPipes() {
  struct sigaction action {}, previous{};
  action.sa_handler = ignoreSignal;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaction(SIGPIPE, &action, &previous);
  if (previous.sa_handler == SIG_IGN) sigaction(SIGPIPE, &previous, nullptr);
}

}  // namespace

bool prepareProcess() {
  if (!openStandardDescriptors()) return false;
  surviveClosedPipes();
  return true;
}

}  // namespace almanac
