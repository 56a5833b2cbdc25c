// Reading for the user who named a file. A program run as root that reads a
// file another user's file names (a calendar file's #include) would
// otherwise show or copy what only root may read, and a link another user
// put on the way could lead any of root's reads there too.
#pragma once

#include <sys/types.h>

#include <string>

namespace almanac {

/// Opens the host path `path` to read, without waiting on a pipe
/// (openWithoutWaiting), as `reader` may: for a program run as root and
/// another user, with that user's groups, group and user for the open
/// alone; for root's own reads, following only root's links. A program not
/// run as root opens it as it is. -1 with errno when it may not.
int openToReadFor(const std::string& path, uid_t reader);

}  // namespace almanac
