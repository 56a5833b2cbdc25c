// Opening a file without waiting on it. A named pipe that another user put
// where a run as root reads or writes would hold the run, and the directory
// lock with it, for good: an open does not wait, and a pipe or a socket is
// refused like a file the run may not use.
#pragma once

#include <sys/types.h>

namespace almanac {

/// openat(directory, name, flags) that does not wait for the other end of a
/// pipe. -1 with errno on failure, EACCES for a pipe or a socket that could
/// not be opened at once.
int openWithoutWaiting(int directory, const char* name, int flags, mode_t mode = 0);

/// Makes an open of openWithoutWaiting, whose file the directory listing did
/// not show as a regular file, fit to use: a device waits again as devices
/// do. 0, or the error to refuse it with: EISDIR for a directory, EACCES for
/// a pipe or a socket. A regular file needs no call: not waiting means
/// nothing to it. `mode`, when given, takes the mode of the file opened.
int settleOpened(int handle, mode_t* mode = nullptr);

}  // namespace almanac
