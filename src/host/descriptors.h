// Whole writes and closes on a host file descriptor.
#pragma once

#include <cstddef>

namespace almanac {

/// Writes every byte to `handle`. Gives 0, or the error number; a write
/// that takes nothing counts as a full disk.
int writeAll(int handle, const char* bytes, std::size_t size);

/// Closes `handle`. Gives 0, or the error number.
int closeHandle(int handle);

}  // namespace almanac
