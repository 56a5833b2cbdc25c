// A screen as one HTML document: its rows as text in the PC's colours,
// with nothing to run and nothing to load from elsewhere.
#pragma once

#include <string>
#include <string_view>

#include "show/screen_grid.h"

namespace almanac {

/// The document that shows `screen`, titled `title` (code page 437, as the
/// configuration holds it).
std::string htmlPage(const ScreenGrid& screen, std::string_view title);

}  // namespace almanac
