#include "run/console.h"

#include <gtest/gtest.h>

#include <string>

#include "support/console_host.h"
#include "host/failure.h"
#include "support/screen_model.h"

namespace almanac {
namespace {

using test::Attributes;
using test::ConsoleHost;
using test::ScreenModel;

/// `length` characters that show where each one landed.
std::string marked(std::size_t length) {
  // The letters repeat every 26, which does not divide 80, so text that slips by a whole row still
  // shows as a difference.
  std::string text;
  for (std::size_t i = 0; i < length; ++i) text += static_cast<char>('A' + i % 26);
  return text;
}

class TerminalConsoleTest : public ::testing::Test {
 protected:
  /// Shows on the model what the console has written since the last look.
  void look() { screen.feed(host.takeOutput()); }

  // True makes the host a terminal. It is declared before the console, which writes to it even
  // while being destroyed, so it has to outlive it.
  ConsoleHost host{true};
  Console console{host};
  ScreenModel screen;
};

// Each call is a lambda that captures nothing and so converts to a plain function pointer; the
// console comes in as the argument.
struct OutOfRange {
  const char* what;
  void (*call)(Console&);
};

// Each value lies one step outside its range: foreground 0 to 31, background 0 to 15, row 1 to 25,
// column 1 to 80.
const OutOfRange kOutOfRange[] = {
    {"foreground -1", [](Console& c) { c.setColours(-1, 0); }},
    {"foreground 32", [](Console& c) { c.setColours(32, 0); }},
    {"background -1", [](Console& c) { c.setColours(7, -1); }},
    {"background 16", [](Console& c) { c.setColours(7, 16); }},
    {"row 0", [](Console& c) { c.moveCursor(0, 1); }},
    {"row 26", [](Console& c) { c.moveCursor(26, 1); }},
    {"column 0", [](Console& c) { c.moveCursor(1, 0); }},
    {"column 81", [](Console& c) { c.moveCursor(1, 81); }},
};

TEST(ConsoleRanges, ArgumentsOutOfRangeStopWithIllegalFunctionCall) {
  // The ranges hold for output to a file too, although colours and cursor moves write nothing
  // there.
  for (bool terminal : {true, false}) {
    for (const OutOfRange& range : kOutOfRange) {
      SCOPED_TRACE(std::string(range.what) + (terminal ? " at a terminal" : " to a file"));
      ConsoleHost host(terminal);
      Console console(host);
      try {
        range.call(console);
        ADD_FAILURE() << "no failure";
      } catch (const Failure& failure) {
        EXPECT_EQ(failure.kind, FailureKind::IllegalCall);
        EXPECT_EQ(failure.message(), "Illegal function call");
      }
      // The arguments are checked before anything is sent, so a refused call leaves no
      // half-written sequence behind.
      EXPECT_EQ(host.takeOutput(), "");
    }
  }
}

TEST(ConsoleRanges, TheEdgesOfTheRangesAreAccepted) {
  ConsoleHost host(true);
  Console console(host);
  EXPECT_NO_THROW(console.setColours(0, 0));
  EXPECT_NO_THROW(console.setColours(31, 15));
  EXPECT_NO_THROW(console.moveCursor(1, 1));
  EXPECT_NO_THROW(console.moveCursor(25, 80));
}

struct Rendition {
  int foreground;
  int background;
  const char* bytes;
};

TEST(ConsoleColours, PcColoursBecomeAnsiRenditions) {
  // A foreground from 16 up blinks, and 8 more makes it bright; the low three bits are the colour,
  // with red and blue in swapped places in ANSI. So 20 is 16 + 4: blink (5) and red (31), and
  // background 1 is blue (44). Backgrounds 8 to 15 lose their brightness: 12 shows as 4, which is
  // 41. Each sequence begins with 0, so that blinking from an earlier colour does not linger.
  const Rendition cases[] = {
      {7, 1, "\x1b[0;37;44m"},     // the panel: white on blue
      {20, 1, "\x1b[0;5;31;44m"},  // its row 6: red blinking on blue
      {0, 0, "\x1b[0;30;40m"},     {6, 3, "\x1b[0;33;46m"},  // brown on cyan
      {14, 9, "\x1b[0;93;44m"},    // bright yellow; background 9 shows as 1
      {8, 12, "\x1b[0;90;41m"},    {31, 15, "\x1b[0;5;97;47m"},
  };
  for (const Rendition& rendition : cases) {
    SCOPED_TRACE(std::to_string(rendition.foreground) + " on " + std::to_string(rendition.background));
    ConsoleHost host(true);
    Console console(host);
    console.setColours(rendition.foreground, rendition.background);
    EXPECT_EQ(host.takeOutput(), rendition.bytes);
  }
}

TEST_F(TerminalConsoleTest, ClearingBlanksRowsOneToTwentyFourInTheCurrentColours) {
  // Every row starts with text in it, so a blank row afterwards has really been cleared, and row
  // 25 has something to lose.
  screen.fill("before");
  std::string bottom = screen.text(25);
  console.setColours(14, 4);
  console.clearTextArea();
  look();
  for (int row = 1; row <= 24; ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    EXPECT_EQ(screen.text(row), std::string(80, ' '));
    // Blanks look alike in any colour, so the attributes are checked as well, in the last column,
    // where a clearing that stopped short would show.
    EXPECT_EQ(screen.cell(row, 80).attributes, (Attributes{93, 41, false}));
  }
  EXPECT_EQ(screen.text(25), bottom);
  EXPECT_EQ(screen.cursorRow(), 1);
  EXPECT_EQ(screen.cursorColumn(), 1);
  EXPECT_EQ(console.row(), 1);
  EXPECT_EQ(console.column(), 1);
}

TEST_F(TerminalConsoleTest, ClearingAtTheStartOfARunIsWhiteOnBlack) {
  console.clearTextArea();
  look();
  EXPECT_EQ(screen.cell(12, 40).attributes, (Attributes{37, 40, false}));
}

struct Fit {
  int column;          // where the cursor stands
  std::size_t length;  // of the text written there
  int firstRow;        // where the text starts
  int firstColumn;
  int endRow;  // where the cursor stands after it
  int endColumn;
};

TEST_F(TerminalConsoleTest, ATextThatDoesNotFitTheRestOfTheRowStartsOnTheNext) {
  // From column 70 eleven characters end at column 80, since 70 + 11 - 1 = 80; a twelfth moves the
  // whole text to row 4. A text of 100 fits no row, so from column 1 it is split: 80 on row 3 and
  // 20 on row 4, leaving the cursor at column 21. After column 80 the cursor stands on the next
  // row at once, not waiting at the edge as many terminals do.
  const Fit cases[] = {
      {70, 11, 3, 70, 4, 1},   // just fits: up to column 80
      {70, 12, 4, 1, 4, 13},   // one too many
      {2, 80, 4, 1, 5, 1},     // a whole row, not from column 1
      {1, 80, 3, 1, 4, 1},     // a whole row from column 1
      {1, 100, 3, 1, 4, 21},   // longer than a row: from column 1 it wraps
      {80, 1, 3, 80, 4, 1},
  };
  for (const Fit& fit : cases) {
    SCOPED_TRACE("column " + std::to_string(fit.column) + ", " + std::to_string(fit.length) + " characters");
    console.clearTextArea();
    console.moveCursor(3, fit.column);
    console.writeConsole(marked(fit.length));
    look();
    std::string shown;
    for (int row = 3; row <= 5; ++row) shown += screen.text(row);
    // The offset of the text in the three rows joined together: row 4, column 1 gives (4 - 3) * 80
    // + 1 - 1 = 80. The three rows hold 240 characters, and what the text does not cover must be
    // blank.
    std::size_t start = static_cast<std::size_t>((fit.firstRow - 3) * 80 + fit.firstColumn - 1);
    EXPECT_EQ(shown, std::string(start, ' ') + marked(fit.length) + std::string(240 - start - fit.length, ' '));
    EXPECT_EQ(console.row(), fit.endRow);
    EXPECT_EQ(console.column(), fit.endColumn);
    EXPECT_EQ(screen.cursorRow(), fit.endRow);
    EXPECT_EQ(screen.cursorColumn(), fit.endColumn);
  }
}

TEST_F(TerminalConsoleTest, ALineEndBelowRowTwentyFourScrollsTheTextAreaAndKeepsRowTwentyFive) {
  screen.fill("before");
  console.clearTextArea();
  console.moveCursor(25, 1);
  console.writeConsole("status row");
  console.moveCursor(23, 1);
  console.writeConsole("row 23");
  console.writeConsoleLineEnd();
  console.writeConsole("row 24");
  // The cursor is on row 24, so this line end scrolls: "row 23" moves up to row 22 and "row 24" to
  // row 23, leaving row 24 empty for the next text.
  console.writeConsoleLineEnd();
  console.writeConsole("new row 24");
  look();
  EXPECT_EQ(screen.text(22), "row 23" + std::string(74, ' '));
  EXPECT_EQ(screen.text(23), "row 24" + std::string(74, ' '));
  EXPECT_EQ(screen.text(24), "new row 24" + std::string(70, ' '));
  // "status row" covers the first ten characters of the old label; the rest of it has survived
  // both the clearing and the scrolling.
  EXPECT_EQ(screen.text(25), "status row" + test::labelledRow("before", 25).substr(10));
  EXPECT_EQ(console.row(), 24);
  EXPECT_EQ(screen.cursorRow(), 24);
  EXPECT_EQ(screen.cursorColumn(), 11);
}

TEST_F(TerminalConsoleTest, AFullLastRowScrollsOnceAndLeavesABlankRowForTheCursor) {
  screen.fill("before");
  console.clearTextArea();
  console.moveCursor(24, 1);
  console.writeConsole(marked(80));
  look();
  // Were the row ended once by the terminal and once more by the console, the text would have
  // moved up twice and stand on row 22.
  EXPECT_EQ(screen.text(23), marked(80));
  EXPECT_EQ(screen.text(24), std::string(80, ' '));
  EXPECT_EQ(screen.text(25), test::labelledRow("before", 25));
  EXPECT_EQ(screen.cursorRow(), 24);
  EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST(ConsoleEnd, TheTerminalGetsItsWholeScreenAndColoursBackWithTheCursorInPlace) {
  ConsoleHost host(true);
  ScreenModel screen;
  {
    // The inner block ends the console's life while the host lives on; what its destructor sends
    // is fed to the model afterwards.
    Console console(host);
    console.clearTextArea();
    console.setColours(20, 1);
    console.moveCursor(19, 1);
    screen.feed(host.takeOutput());
    // Makes sure that the scrolling area was narrowed in the first place; otherwise finding it
    // whole at the end would prove nothing.
    ASSERT_EQ(screen.scrollBottom(), 24);
  }
  screen.feed(host.takeOutput());
  EXPECT_EQ(screen.scrollTop(), 1);
  EXPECT_EQ(screen.scrollBottom(), 25);
  EXPECT_EQ(screen.attributes(), Attributes{});
  // Setting the scrolling area sends a terminal's cursor to the top left corner, so the console
  // has to put it back on row 19 after restoring the area.
  EXPECT_EQ(screen.cursorRow(), 19);
  EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST(PlainConsole, WritesAreTheTextsBytesAndLineEndsAreCrLf) {
  ConsoleHost host(false);
  {
    Console console(host);
    console.clearTextArea();
    console.setColours(7, 1);
    console.moveCursor(4, 1);
    console.writeConsole(marked(76));
    console.writeConsoleLineEnd();
    // At a terminal twenty characters would not fit from column 70 and would start on the next
    // row. Here no break is put in: apart from the texts only the explicit line end writes
    // anything, and the console's end adds nothing either.
    console.moveCursor(3, 70);
    console.setColours(20, 1);
    console.writeConsole("twenty characters...");
  }
  EXPECT_EQ(host.takeOutput(), marked(76) + "\r\ntwenty characters...");
}

}  // namespace
}  // namespace almanac
