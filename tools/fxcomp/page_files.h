// The page compiler's files: the script it reads and the picture it leaves
// beside it, found and named as the program's other files are.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "host/files.h"

namespace almanac::fxcomp {

/// Every byte of the file at the DOS path `path`, or nothing when it holds
/// more than `largest` bytes (reading stops there). Raises the failure of
/// finding or reading it.
std::optional<std::string> readDosFile(Files& files, std::string_view path, std::size_t largest);

/// Puts `bytes` in the file at the DOS path `path` whole. Raises the failure
/// of writing or replacing.
void replaceDosFile(Files& files, std::string_view path, std::string_view bytes);

}  // namespace almanac::fxcomp
