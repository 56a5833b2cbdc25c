#include "host/guard/directory_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace almanac {
namespace {

constexpr const char* kVariable = "ALMANAC_DIRECTORY_LOCK";

/// The descriptor the variable names, when it is one of the working
/// directory.
int inheritedDescriptor(const char* value) {
  char* end = nullptr;
  long fd = std::strtol(value, &end, 10);
  if (end == value || *end != '\0' || fd < 0 || fd > 1 << 20) return -1;
  struct stat held, here;
  if (fstat(static_cast<int>(fd), &held) < 0 || stat(".", &here) < 0) return -1;
  if (!S_ISDIR(held.st_mode) || held.st_dev != here.st_dev || held.st_ino != here.st_ino) return -1;
  return static_cast<int>(fd);
}

bool lock(int fd, int how) {
  while (flock(fd, how) < 0)
    if (errno != EINTR) return false;
  return true;
}

}  // namespace

void lockWorkingDirectory() {
  const char* named = std::getenv(kVariable);
  int inherited = named ? inheritedDescriptor(named) : -1;
  if (inherited >= 0) {
    lock(inherited, LOCK_EX);
    return;
  }
  // Left open across exec on purpose: the programs the run starts hold the
  // lock through it.
  int fd = open(".", O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  // Started by a run whose descriptor did not come through: that run may be
  // the holder, waiting for this program, so it must not be waited for.
  if (!lock(fd, named ? LOCK_EX | LOCK_NB : LOCK_EX)) {
    close(fd);
    return;
  }
  setenv(kVariable, std::to_string(fd).c_str(), 1);
}

bool workingDirectoryLockable() {
  int fd = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool lockable = lock(fd, LOCK_SH | LOCK_NB) || errno == EWOULDBLOCK;
  close(fd);  // which lets go of a lock it took
  return lockable;
}

}  // namespace almanac
