// Whether a file can be written whole at a name, read from the directory and
// the entry themselves: their modes and owners, the sticky bit, an immutable
// file, and the running user. Nothing is opened for writing.
#pragma once

#include <optional>
#include <string>

#include "host/host.h"

namespace almanac {

/// What stops a new file being created in host directory `directory`.
std::optional<WriteRefusal> newFileRefusal(const std::string& directory);

/// What the entry `name` of `directory` itself puts in the way of a file
/// written beside it and renamed over it, once a new file can be created in
/// `directory` (newFileRefusal); nothing when there is no such entry.
/// Opening meets a directory there and an immutable file; only the rename
/// at the close meets the sticky bit.
std::optional<WriteRefusal> entryRefusal(const std::string& directory, const std::string& name);

}  // namespace almanac
