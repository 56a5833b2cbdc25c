/*
 * Clears the console and draws a fixed panel of text rows on it. The two are separate calls, and
 * drawing does not clear, so the clear has to come first. The rows are built once and shared by
 * later calls.
 */
#include "run/start_screen.h"

namespace almanac {
namespace {

constexpr int kPanelWidth = 76;
constexpr int kFirstRow = 4;

std::string padded(const std::string& text) {
  std::string row = text;
  // Fills up a short text and would cut one longer than the panel.
  row.resize(kPanelWidth, ' ');
  return row;
}

std::string blankRow() { return std::string(kPanelWidth, ' '); }

}  // namespace

// The rows made without `padded` have their blanks counted by hand, as in 22 + 31 + 23 = 76; a
// change to their text needs new counts.
const std::array<std::string, 15>& panelRows() {
  static const std::array<std::string, 15> rows{
      blankRow(),
      std::string(22, ' ') + "ReveZOVOZ /ALMANAC Version 1.02" + std::string(23, ' '),
      padded("  Today's birthdays, history and celebrations for your callers"),
      padded("  Colour and plain ANSI screens, and a page script when switched on"),
      padded("  Run it once a day, from cron or a BBS event"),
      blankRow(),
      blankRow(),
      blankRow(),
      blankRow(),
      std::string(4, ' ') + "Almanac is a utility to create and display files for ReveZOVOZ /FX." +
          std::string(5, ' '),
      blankRow(),
      blankRow(),
      padded("  Month files, configuration and outputs are plain text: edit them freely"),
      padded("  See almanac(1) for the configuration records and the month file format"),
      blankRow(),
  };
  return rows;
}

void clearScreen(Console& console) { console.clearTextArea(); }

void showStartScreen(Console& console) {
  Console::Held screen(console);
  const auto& rows = panelRows();
  console.setColours(7, 1);
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    int row = kFirstRow + i;
    // Ends the colours set for row 6 alone, the first line under the title.
    if (row == 7) console.setColours(7, 1);
    console.moveCursor(row, 1);
    if (row == 6) console.setColours(20, 1);
    console.writeConsole(rows[static_cast<std::size_t>(i)]);
    console.writeConsoleLineEnd();
  }
}

}  // namespace almanac
