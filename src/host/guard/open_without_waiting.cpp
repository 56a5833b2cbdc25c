/*
 * Opens with O_NONBLOCK, so that no pipe can hold the caller, and lets settleOpened judge the
 * opened file by its type.
 */
#include "host/guard/open_without_waiting.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

namespace almanac {
namespace {

bool isPipeOrSocket(mode_t mode) { return S_ISFIFO(mode) || S_ISSOCK(mode); }

}  // namespace

int openWithoutWaiting(int directory, const char* name, int flags, mode_t mode) {
  int handle = openat(directory, name, flags | O_NONBLOCK, mode);
  // ENXIO: a pipe opened to write with no reader, or a socket.
  if (handle >= 0 || errno != ENXIO) return handle;
  struct stat info;
  // Follows a link just when the open did, so the type judged is that of the same entry.
  if (fstatat(directory, name, &info, (flags & O_NOFOLLOW) ? AT_SYMLINK_NOFOLLOW : 0) == 0 && isPipeOrSocket(info.st_mode))
    errno = EACCES;
  else
    errno = ENXIO;
  return -1;
}

// The handle stays open on a refusal too; closing it is left to the caller.
int settleOpened(int handle, mode_t* mode) {
  struct stat info;
  if (fstat(handle, &info) < 0) return errno;
  if (mode) *mode = info.st_mode;
  if (S_ISDIR(info.st_mode)) return EISDIR;
  if (isPipeOrSocket(info.st_mode)) return EACCES;
  if (S_ISREG(info.st_mode)) return 0;
  int flags = fcntl(handle, F_GETFL);
  if (flags < 0 || fcntl(handle, F_SETFL, flags & ~O_NONBLOCK) < 0) return errno;
  return 0;
}

}  // namespace almanac
