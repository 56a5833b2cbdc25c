// The page compiler's files: the script it reads and the picture it leaves
// beside it, found and named as the program's other files are.
#pragma once

#include <string>
#include <string_view>

#include "host/host.h"

namespace almanac::fxcomp {

/// Every byte of the file at the DOS path `path`. Raises the failure of
/// finding or reading it.
std::string readDosFile(Host& host, std::string_view path);

/// Puts `bytes` in the file at the DOS path `path` whole. Raises the failure
/// of writing or replacing.
void replaceDosFile(Host& host, std::string_view path, std::string_view bytes);

}  // namespace almanac::fxcomp
