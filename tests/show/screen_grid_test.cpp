// The screen a terminal shows for a screen file's bytes.
#include "show/screen_grid.h"

#include <gtest/gtest.h>

#include <string>

namespace almanac {
namespace {

// Rows and columns count from 1. For a blank row find_last_not_of gives npos, and npos + 1 wraps
// to 0, so the erase empties the text.
std::string rowText(const ScreenGrid& screen, int row) {
  std::string text;
  for (int column = 1; column <= ScreenGrid::kColumns; ++column) text += static_cast<char>(screen.cell(row, column).character);
  return text.erase(text.find_last_not_of(' ') + 1);
}

// Cursor moves can be traced by hand: from row 5, column 5, two up, one down, three right and one
// left end at row 4, column 7, so six blanks stand before the x. After 80 characters the cursor
// waits at column 80 instead of wrapping at once; otherwise the CR LF that follows would skip to
// row 3. ESC c is swallowed as an unknown sequence and clears nothing.
TEST(ScreenGrid, PutsTextWhereTheSequencesSay) {
  const struct {
    const char* name;
    std::string bytes;
    int row;
    std::string text;  // the row, blanks at its end left out
  } cases[] = {
      {"positioned", "\x1b[40m\x1b[2J\x1b[40m\x1b[3;1HNathaniel\r\n", 3, "Nathaniel"},
      {"positioned by f, column given", "\x1b[5;4fx", 5, "   x"},
      {"a missing row and column are 1", "abc\x1b[;Hz", 1, "zbc"},
      {"clamped to the screen", "\x1b[99;99Hz", 25, std::string(79, ' ') + "z"},
      {"line end under the text", "ab\r\ncd", 2, "cd"},
      {"a line feed alone keeps the column", "ab\ncd", 2, "  cd"},
      {"wrapped at the 80th column", std::string(80, 'a') + "bc", 2, "bc"},
      {"the 80th column kept until the next character", "\x1b[1;1H" + std::string(80, 'a') + "\r\nx", 2, "x"},
      {"moved by A B C D", "\x1b[5;5H\x1b[2A\x1b[B\x1b[3C\x1b[Dx", 4, "      x"},
      {"saved and put back", "\x1b[7;3H\x1b[s\x1b[1;1H\x1b[ux", 7, "  x"},
      {"tab to the next eighth column", "a\tb", 1, "a       b"},
      {"back space", "ab\bc", 1, "ac"},
      {"control bytes show nothing", "a\x07\x01\x7f" "b", 1, "ab"},
      {"modes and unknown sequences change nothing", "\x1b[?25l\x1b[5n\x1b[0 qa\x1b" "cb", 1, "ab"},
      {"erased to the end of the row", "abcdef\x1b[1;3H\x1b[K", 1, "ab"},
      {"erased to the start of the row", "abcdef\x1b[1;3H\x1b[1K", 1, "   def"},
      {"erased below", "\x1b[2;1Hab\x1b[1;1H\x1b[J", 2, ""},
      {"code page 437 kept as bytes", "\xc9\xcd\xbb", 1, "\xc9\xcd\xbb"},
  };
  for (const auto& c : cases) EXPECT_EQ(rowText(ScreenGrid::of(c.bytes), c.row), c.text) << c.name;
}

TEST(ScreenGrid, ScrollsAtTheBottom) {
  std::string bytes;
  for (int line = 1; line <= 27; ++line) bytes += "line " + std::to_string(line) + "\r\n";
  ScreenGrid screen = ScreenGrid::of(bytes);
  EXPECT_EQ(rowText(screen, 1), "line 4");
  EXPECT_EQ(rowText(screen, 24), "line 27");
  EXPECT_EQ(rowText(screen, 25), "");
}

// A cell is its character, text colour and background. Brightness is kept apart from the colour:
// it works in either order, and 22 takes 11 back to 3. Reversal swaps after brightening, so bright
// green on red, 10 on 1, becomes 1 on 10. Unknown numbers are skipped one by one, which lets the
// 32 after 38;5;200 still count.
TEST(ScreenGrid, ColoursEachCellAsTheRenditionSays) {
  const struct {
    const char* name;
    std::string bytes;
    Cell cell;  // at row 1, column 1
  } cases[] = {
      {"the screen's own", "a", {'a', 7, 0}},
      {"bright cyan on black", "\x1b[36;40;1ma", {'a', 14, 0}},
      {"bright set before the colour", "\x1b[1m\x1b[33ma", {'a', 11, 0}},
      {"normal again", "\x1b[1;33m\x1b[22ma", {'a', 3, 0}},
      {"reset", "\x1b[31;44;1m\x1b[0ma", {'a', 7, 0}},
      {"reset by an empty rendition", "\x1b[31;44;1m\x1b[ma", {'a', 7, 0}},
      {"default colours", "\x1b[31;44m\x1b[39;49ma", {'a', 7, 0}},
      {"bright by number", "\x1b[94;103ma", {'a', 12, 11}},
      {"reversed", "\x1b[32;41;7ma", {'a', 1, 2}},
      {"reversed and bright", "\x1b[32;41;1;7ma", {'a', 1, 10}},
      {"unknown renditions ignored", "\x1b[4;38;5;200;32ma", {'a', 2, 0}},
      {"cleared in the background in force", "\x1b[44m\x1b[2J", {' ', 7, 4}},
  };
  for (const auto& c : cases) EXPECT_EQ(ScreenGrid::of(c.bytes).cell(1, 1), c.cell) << c.name;
}

TEST(ScreenGrid, EndsOnASequenceCutShort) {
  for (const char* bytes : {"ab\x1b", "ab\x1b[", "ab\x1b[12;"}) {
    // The message skips the two letters and prints just the broken sequence.
    EXPECT_EQ(rowText(ScreenGrid::of(bytes), 1), "ab") << bytes + 2;
  }
  // The sequence is dropped, and the x after the control byte prints as text.
  EXPECT_EQ(rowText(ScreenGrid::of("\x1b[3\x01x"), 1), "x") << "a control byte breaks a sequence off";
}

}  // namespace
}  // namespace almanac
