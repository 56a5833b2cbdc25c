#include "run/start_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "support/console_host.h"
#include "support/expected_panel.h"
#include "support/screen_model.h"

namespace almanac {
namespace {

using test::ConsoleHost;
using test::ScreenModel;

TEST(StartScreen, ToAFileItIsTheFifteenRowsWithCrLfAndNothingElse) {
  ConsoleHost host(false);
  {
    Console console(host);
    clearScreen(console);
    showStartScreen(console);
  }
  EXPECT_EQ(host.takeOutput(), test::panelAsFileBytes());
}

TEST(StartScreen, AtATerminalThePanelIsDrawnOverWhatTheWeekdayProgramLeft) {
  ConsoleHost host(true);
  Console console(host);
  ScreenModel screen;
  screen.fill("before");

  clearScreen(console);
  screen.feed(host.takeOutput());
  // The weekday program writes from row 1, where the clear left the cursor.
  for (int row = 1; row <= 18; ++row) screen.feed(test::labelledRow("weekday", row) + "\r\n");
  showStartScreen(console);
  screen.feed(host.takeOutput());

  test::expectPanelOn(screen);
  for (int row = 1; row <= 3; ++row) EXPECT_EQ(screen.text(row), test::labelledRow("weekday", row));
  for (int row = test::kPanelTop; row <= test::kPanelBottom; ++row)
    EXPECT_EQ(screen.text(row).substr(76), test::labelledRow("weekday", row).substr(76)) << "row " << row;
  for (int row = 19; row <= 24; ++row) EXPECT_EQ(screen.text(row), std::string(80, ' ')) << "row " << row;
  EXPECT_EQ(screen.text(25), test::labelledRow("before", 25));
  EXPECT_EQ(screen.cursorRow(), 19);
  EXPECT_EQ(screen.cursorColumn(), 1);
  EXPECT_EQ(console.row(), 19);
  EXPECT_EQ(console.column(), 1);
}

// Half a panel is never on the screen: a terminal that redraws between
// writes, or a run stopped between them, would show one.
TEST(StartScreen, ThePanelIsWrittenInOnePiece) {
  for (bool terminal : {true, false}) {
    SCOPED_TRACE(terminal ? "terminal" : "file");
    ConsoleHost host(terminal);
    Console console(host);
    clearScreen(console);
    int before = host.writes();
    showStartScreen(console);
    EXPECT_EQ(host.writes() - before, 1);
  }
}

}  // namespace
}  // namespace almanac
