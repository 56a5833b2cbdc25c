// One page compile: the script PATH.TFX checked, its faults reported or its
// picture PATH.SVG left beside it.
#pragma once

#include <string_view>

#include "host/host.h"

namespace almanac::fxcomp {

/// Compiles the page script at the DOS path `path` + ".TFX". Writes one
/// line per fault, "PATH.TFX: LINE n: what is wrong", or one line on a
/// script or picture that cannot be read or written, to the console; prints
/// nothing on success. Gives the exit
/// status: 0 with the picture written, 1 without.
int compilePage(Host& host, std::string_view path);

}  // namespace almanac::fxcomp
