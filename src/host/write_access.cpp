#include "host/write_access.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "host/dos/dos_names.h"
#include "host/host_errors.h"

namespace almanac {
namespace {

std::string userName(uid_t uid) {
  passwd entry{};
  passwd* found = nullptr;
  char buffer[1024];
  if (getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found) return found->pw_name;
  return std::to_string(uid);
}

WriteRefusal refusal(FailureKind kind, const std::string& path, uid_t owner) {
  return WriteRefusal{kind, path, userName(owner), userName(geteuid())};
}

/// Whether the regular file is immutable or append-only: no one, root
/// included, may rename over it.
bool isImmutable(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  bool immutable = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0;
  close(fd);
  return immutable;
}

/// In a sticky directory only root, the directory's owner and the entry's
/// own may replace an entry.
bool stickyKeepsOut(const struct stat& directory, const struct stat& entry) {
  uid_t user = geteuid();
  return (directory.st_mode & S_ISVTX) != 0 && user != 0 && user != directory.st_uid && user != entry.st_uid;
}

}  // namespace

std::optional<WriteRefusal> newFileRefusal(const std::string& directory) {
  if (faccessat(AT_FDCWD, directory.c_str(), W_OK | X_OK, AT_EACCESS) == 0) return std::nullopt;
  int error = errno;
  struct stat info {};
  stat(directory.c_str(), &info);
  return refusal(failureForError(error, HostAction::OpenForWriting), directory, info.st_uid);
}

std::optional<WriteRefusal> replacementRefusal(const std::string& directory, const std::string& name) {
  if (std::optional<WriteRefusal> refused = newFileRefusal(directory)) return refused;
  std::string path = joinHost(directory, name);
  struct stat entry {}, holder {};
  if (lstat(path.c_str(), &entry) < 0 || stat(directory.c_str(), &holder) < 0) return std::nullopt;
  if (S_ISDIR(entry.st_mode) || stickyKeepsOut(holder, entry) || (S_ISREG(entry.st_mode) && isImmutable(path)))
    return refusal(FailureKind::AccessError, path, entry.st_uid);
  return std::nullopt;
}

}  // namespace almanac
