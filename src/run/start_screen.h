// The start-up screen: the clear before anything else, then the title panel.
#pragma once

#include <array>
#include <string>

#include "run/console.h"

namespace almanac {

/// The fifteen rows of the panel, rows 4 to 18, 76 characters each.
const std::array<std::string, 15>& panelRows();

void clearScreen(Console& console);
void showStartScreen(Console& console);

}  // namespace almanac
