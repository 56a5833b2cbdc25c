// The title panel as the operator sees it: rows 4 to 18, 76 characters each.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "support/screen_model.h"

namespace almanac::test {

inline constexpr int kPanelTop = 4;
inline constexpr int kPanelBottom = 18;
inline constexpr int kPanelWidth = 76;

inline constexpr std::array<std::string_view, 15> kExpectedPanel{
    "                                                                            ",
    "                      ReveZOVOZ /ALMANAC Version 1.02                       ",
    "  Today's birthdays, history and celebrations for your callers              ",
    "  Colour and plain ANSI screens, and a page script when switched on         ",
    "  Run it once a day, from cron or a BBS event                               ",
    "                                                                            ",
    "                                                                            ",
    "                                                                            ",
    "                                                                            ",
    "    Almanac is a utility to create and display files for ReveZOVOZ /FX.     ",
    "                                                                            ",
    "                                                                            ",
    "  Month files, configuration and outputs are plain text: edit them freely   ",
    "  See almanac(1) for the configuration records and the month file format    ",
    "                                                                            ",
};

constexpr bool allRowsAreFullWidth() {
  for (std::string_view row : kExpectedPanel) {
    if (row.size() != kPanelWidth) return false;
  }
  return true;
}
static_assert(allRowsAreFullWidth());

/// The panel written to a file: each row followed by CR LF.
std::string panelAsFileBytes();

/// Rows 4 to 18, columns 1 to 76 hold the panel in white on blue, row 6 in
/// blinking red on blue. The rest of the screen is the caller's to check.
void expectPanelOn(const ScreenModel& screen);

}  // namespace almanac::test
