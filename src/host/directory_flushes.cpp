#include "host/directory_flushes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "host/descriptors.h"

namespace almanac {

DirectoryFlushes::~DirectoryFlushes() {
  for (const Pending& pending : pending_)
    if (pending.handle >= 0) closeHandle(pending.handle);
}

std::optional<HostError> DirectoryFlushes::note(int directory) {
  struct stat status {};
  if (fstatat(directory, ".", &status, 0) < 0) return HostError{HostAction::ReadOrWrite, errno};
  for (const Pending& pending : pending_)
    if (pending.device == status.st_dev && pending.inode == status.st_ino) return std::nullopt;
  int handle = openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0 && errno != EACCES) return HostError{HostAction::ReadOrWrite, errno};
  pending_.push_back({status.st_dev, status.st_ino, handle});
  return std::nullopt;
}

std::optional<HostError> DirectoryFlushes::flush() {
  std::optional<HostError> first;
  for (const Pending& pending : pending_) {
    if (pending.handle < 0) continue;
    int error = fsync(pending.handle) < 0 ? errno : 0;
    int closeError = closeHandle(pending.handle);
    if (error == 0) error = closeError;
    if (error && !first) first = HostError{HostAction::ReadOrWrite, error};
  }
  pending_.clear();
  return first;
}

}  // namespace almanac
