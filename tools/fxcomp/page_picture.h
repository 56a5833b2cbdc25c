// The picture of a checked page, as an SVG document.
#pragma once

#include <string>

#include "fxcomp/page.h"

namespace almanac::fxcomp {

/// The window with its colour and title, then the frames and texts in the
/// order of the script, later ones over earlier ones, in a view box of the
/// window.
std::string pagePicture(const Page& page);

}  // namespace almanac::fxcomp
