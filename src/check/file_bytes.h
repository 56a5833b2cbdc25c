// A file's bytes as they lie on the disk, for what the line reading hides.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "host/files.h"

namespace almanac {

/// The bytes of the file `path` up to the first byte 26, where a run stops
/// reading; empty when it cannot be read.
std::string fileBytes(Files& files, const std::string& path);

/// How many CR bytes end a line without an LF after them.
std::size_t loneCarriageReturns(std::string_view bytes);

/// Whether an LF ends a line without a CR before it.
bool hasLoneLineFeed(std::string_view bytes);

}  // namespace almanac
