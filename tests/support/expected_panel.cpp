/*
 * Compares a screen with the expected title panel, texts and colours, and gives the same rows as
 * file bytes.
 */
#include "support/expected_panel.h"

#include <gtest/gtest.h>

namespace almanac::test {

std::string panelAsFileBytes() {
  std::string bytes;
  for (std::string_view row : kExpectedPanel) bytes += std::string(row) + "\r\n";
  return bytes;
}

void expectPanelOn(const ScreenModel& screen) {
  constexpr Attributes kWhiteOnBlue{37, 44, false};
  constexpr Attributes kBlinkingRedOnBlue{31, 44, true};
  // Screen rows count from 4 and the array from 0, so row 18 is element 14.
  for (int row = kPanelTop; row <= kPanelBottom; ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    EXPECT_EQ(screen.text(row).substr(0, kPanelWidth), kExpectedPanel[static_cast<std::size_t>(row - kPanelTop)]);
    const Attributes& expected = row == 6 ? kBlinkingRedOnBlue : kWhiteOnBlue;
    for (int column = 1; column <= kPanelWidth; ++column) {
      if (screen.cell(row, column).attributes == expected) continue;
      ADD_FAILURE() << "column " << column << " is not in the panel's colours";
      // One colour failure a row is enough; later rows are still checked.
      break;
    }
  }
}

}  // namespace almanac::test
