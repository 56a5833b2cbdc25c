#include "host/descriptors.h"

#include <unistd.h>

#include <cerrno>

namespace almanac {

int writeAll(int handle, const char* bytes, std::size_t size) {
  while (size > 0) {
    ssize_t count = write(handle, bytes, size);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return errno;
    if (count == 0) return ENOSPC;
    bytes += count;
    size -= static_cast<std::size_t>(count);
  }
  return 0;
}

int closeHandle(int handle) { return close(handle) < 0 && errno != EINTR ? errno : 0; }

}  // namespace almanac
