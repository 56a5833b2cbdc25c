// almanac --html: the colour page of a day as a web page. In a real browser
// each row of the terminal's screen shows at its row, in the configuration's
// colours, code page 437's lines and blocks drawn; an HTML checker finds no
// fault; a day whose run would stop gives no page.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "support/almanac_setup.h"
#include "support/harness.h"
#include "support/png_pixels.h"
#include "support/screen_model.h"
#include "textfile/cp437.h"

namespace almanac::e2e {
namespace {

// Lines and blocks of code page 437 on the first birthday's row, an entry
// that fills its row and runs on into the next, and text the document must
// escape.
const char* const kJuly =
    "B0704 Blocks \xDB\xDB\xDB lines \xC4\xC4\xC4 \xB3 \xC9\xCD\xBB shades \xB0\xB1\xB2 P\x82rez\r\n"
    "B0704 Nathaniel Hawthorne, writer, 1804\r\n"
    "E0704 The Declaration of Independence is adopted, 1776\r\n"
    "E0704 Tom & Jerry <b>not bold</b>\r\n"
    "C0704  Independence Day\r\n"
    "B0704 3\r\n"
    "B0704 4\r\n"
    "B0704 A birthday that is longer than the screen is wide, so that a terminal wraps it "
    "onto the row below\r\n";

// The colours of ALMANAC.CFG's digits "6" and "3": bright cyan and yellow.
constexpr std::array<int, 3> kHeadingColour{0x55, 0xff, 0xff};
constexpr std::array<int, 3> kEntryColour{0xff, 0xff, 0x55};

void layOutBoard(const Scratch& scratch) {
  layOutDatedRun(scratch);
  scratch.write("JUL.DAT", kJuly);
}

Outcome almanac(const Scratch& scratch, std::vector<std::string> arguments, const std::string& date = "1994-07-04") {
  Environment environment;
  environment.date = date;
  environment.arguments = std::move(arguments);
  environment.variables = {"LC_ALL=C"};
  return scratch.run(builtProgram("almanac"), environment);
}

std::string trimmedRight(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

/// The rows of the <pre> of a document as the browser serialised it, tags
/// left out and the escapes it uses put back.
std::vector<std::string> rowsOfScreen(const std::string& dom) {
  std::size_t start = dom.find("<pre>");
  std::size_t end = dom.find("</pre>");
  if (start == std::string::npos || end == std::string::npos) return {};
  std::string text;
  bool inTag = false;
  for (char c : dom.substr(start + 5, end - start - 5)) {
    if (c == '<' || c == '>') {
      inTag = c == '<';
    } else if (!inTag) {
      text += c;
    }
  }
  for (auto [escape, character] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&nbsp;", "\xC2\xA0"}, {"&amp;", "&"}})
    for (std::size_t at = text.find(escape); at != std::string::npos; at = text.find(escape, at + 1))
      text.replace(at, std::string(escape).size(), character);
  // The serialiser writes the line end that the parser drops after <pre>.
  if (text.starts_with('\n')) text.erase(0, 1);
  std::vector<std::string> rows;
  for (std::size_t from = 0, to; (to = text.find('\n', from)) != std::string::npos; from = to + 1)
    rows.push_back(trimmedRight(text.substr(from, to - from)));
  return rows;
}

std::size_t charactersIn(const std::string& utf8) {
  return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

/// The browser's view of the day's page: the screen the terminal shows for
/// --show, the document of --html, what Chromium made of it and drew.
class RenderedPage : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kTools.chromium) GTEST_SKIP() << "chromium was not found when the build was configured";
    if (!test::canReadPng()) GTEST_SKIP() << "libpng was not found when the tests were built";
    layOutBoard(scratch_);
    Outcome shown = almanac(scratch_, {"--show"});
    ASSERT_EQ(shown.status, 0);
    screen_.feed(shown.output);
    Outcome page = almanac(scratch_, {"--html"});
    ASSERT_EQ(page.status, 0);
    scratch_.write("page.html", page.output);
    Outcome dom = chromium({"--dump-dom"});
    ASSERT_EQ(dom.status, 0) << scratch_.read("chromium.log").value_or("");
    rows_ = rowsOfScreen(dom.output);
    Outcome shot = chromium({"--screenshot=page.png", "--window-size=1000,700", "--force-device-scale-factor=2",
                             "--hide-scrollbars"});
    ASSERT_EQ(shot.status, 0) << scratch_.read("chromium.log").value_or("");
    std::optional<test::Pixels> pixels = test::pixelsOfPng(scratch_.read("page.png").value_or(""));
    ASSERT_TRUE(pixels) << "no screenshot";
    pixels_ = *pixels;
    ASSERT_NO_FATAL_FAILURE(findScreen());
  }

  /// Headless, with a profile of its own in the scratch directory; what it
  /// says on its standard error kept in chromium.log.
  Outcome chromium(std::vector<std::string> options) const {
    Environment environment;
    environment.fakeClock = false;
    environment.timeLimit = std::chrono::seconds(90);
    environment.variables = {"HOME=" + scratch_.hostPath("home")};
    environment.arguments = {"-c", "exec \"$0\" \"$@\" 2>chromium.log", *kTools.chromium, "--headless",
                             "--no-sandbox", "--disable-gpu", "--user-data-dir=" + scratch_.hostPath("profile")};
    environment.arguments.insert(environment.arguments.end(), options.begin(), options.end());
    environment.arguments.push_back("file://" + scratch_.hostPath("page.html"));
    return scratch_.run("/bin/sh", environment);
  }

  std::array<int, 3> colourAt(int x, int y) const {
    std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels_.width) + static_cast<std::size_t>(x)) * 3;
    return {pixels_.rgb[at], pixels_.rgb[at + 1], pixels_.rgb[at + 2]};
  }

  /// The screen is the black box on the page's grey: 80 cells by 25 rows.
  void findScreen() {
    std::array<int, 3> page = colourAt(0, 0);
    left_ = pixels_.width, top_ = pixels_.height, right_ = 0, bottom_ = 0;
    for (int y = 0; y < pixels_.height; ++y)
      for (int x = 0; x < pixels_.width; ++x)
        if (colourAt(x, y) != page) {
          left_ = std::min(left_, x), top_ = std::min(top_, y);
          right_ = std::max(right_, x + 1), bottom_ = std::max(bottom_, y + 1);
        }
    ASSERT_LT(left_, right_) << "nothing but the page's background";
    ASSERT_GT(right_ - left_, 80 * 8) << "a screen narrower than 80 readable cells";
  }

  /// The pixels of a cell, rows and columns from 1, `inset` pixels in from
  /// its edges.
  struct Area {
    int left, top, right, bottom;
  };
  Area cellArea(int row, int column, int inset = 0) const {
    double width = (right_ - left_) / 80.0, height = (bottom_ - top_) / 25.0;
    return {left_ + static_cast<int>((column - 1) * width) + inset, top_ + static_cast<int>((row - 1) * height) + inset,
            left_ + static_cast<int>(column * width) - inset, top_ + static_cast<int>(row * height) - inset};
  }

  /// Ink: a pixel that differs from the screen's black by more than the
  /// smoothing of an edge does.
  bool inkAt(int x, int y) const {
    std::array<int, 3> colour = colourAt(x, y);
    return *std::max_element(colour.begin(), colour.end()) > 48;
  }

  int inkIn(const Area& area) const {
    int ink = 0;
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x) ink += inkAt(x, y);
    return ink;
  }

  /// The brightest pixel of a cell: the colour a glyph's stroke is drawn in.
  std::array<int, 3> inkColour(int row, int column) const {
    Area area = cellArea(row, column);
    std::array<int, 3> brightest{0, 0, 0};
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x) {
        std::array<int, 3> colour = colourAt(x, y);
        if (colour[0] + colour[1] + colour[2] > brightest[0] + brightest[1] + brightest[2]) brightest = colour;
      }
    return brightest;
  }

  /// The columns the terminal shows a character in, on `row`.
  std::vector<int> columnsOf(int row, char character) const {
    std::vector<int> columns;
    for (int column = 1; column <= 80; ++column)
      if (screen_.cell(row, column).character == character) columns.push_back(column);
    return columns;
  }

  Scratch scratch_;
  test::ScreenModel screen_;
  std::vector<std::string> rows_;
  test::Pixels pixels_;
  int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
};

TEST_F(RenderedPage, HoldsEachRowsTextAsTheTerminalShowsIt) {
  ASSERT_EQ(rows_.size(), 25u);
  for (int row = 1; row <= 25; ++row) {
    std::string shown = trimmedRight(cp437ToUtf8(screen_.text(row)));
    EXPECT_EQ(rows_[static_cast<std::size_t>(row - 1)], shown) << "row " << row;
    EXPECT_LE(charactersIn(rows_[static_cast<std::size_t>(row - 1)]), 80u) << "row " << row;
  }
  EXPECT_EQ(rows_[7], "onto the row below") << "the long birthday runs on into row 8";
}

TEST_F(RenderedPage, DrawsEachCharacterInItsCellAndNothingElsewhere) {
  int faults = 0;
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column) {
      bool blank = screen_.cell(row, column).character == ' ';
      // One pixel in from each edge: smoothing may bleed into the neighbour.
      bool inked = inkIn(cellArea(row, column, 2)) > 0;
      if (blank == inked && faults++ < 10)
        ADD_FAILURE() << "row " << row << " column " << column << (blank ? ": ink in a blank cell" : ": nothing drawn");
    }
  EXPECT_EQ(faults, 0) << "cells drawn otherwise than the terminal shows them";
  Area outside{right_, 0, pixels_.width, pixels_.height};
  EXPECT_EQ(inkIn(outside), 0) << "drawn right of the 80th column";
}

TEST_F(RenderedPage, ShowsTheHeadingAndEntryColoursOfTheConfiguration) {
  auto expectColour = [&](int row, int column, const std::array<int, 3>& expected) {
    std::array<int, 3> drawn = inkColour(row, column);
    for (std::size_t channel = 0; channel < 3; ++channel)
      EXPECT_NEAR(drawn[channel], expected[channel], 24)
          << "row " << row << " column " << column << " '" << screen_.cell(row, column).character << "'";
  };
  auto expectRow = [&](int row, const std::array<int, 3>& expected) {
    for (int column = 1; column <= 80; ++column)
      if (screen_.cell(row, column).character != ' ') expectColour(row, column, expected);
  };
  for (int row : {1, 2, 9, 10, 17, 18}) expectRow(row, kHeadingColour);
  for (int row : {3, 4, 5, 6, 7, 8, 11, 12, 19}) expectRow(row, kEntryColour);
}

TEST_F(RenderedPage, DrawsCodePage437sLinesAndBlocks) {
  // A font without them shows a box of the same size instead: its outline
  // fills no cell and has ink at every edge.
  for (int column : columnsOf(3, '\xDB')) {
    Area cell = cellArea(3, column);
    int pixels = (cell.right - cell.left) * (cell.bottom - cell.top);
    EXPECT_GT(inkIn(cell), pixels * 8 / 10) << "the full block in column " << column;
  }
  for (int column : columnsOf(3, '\xC4')) {
    Area cell = cellArea(3, column);
    int third = (cell.bottom - cell.top) / 3;
    // Two pixels wide: a cell's edge falls between pixels.
    EXPECT_GT(inkIn({cell.left, cell.top + third, cell.left + 2, cell.bottom - third}), 0)
        << "the line in column " << column << " reaches its cell's left edge";
    EXPECT_GT(inkIn({cell.right - 2, cell.top + third, cell.right, cell.bottom - third}), 0)
        << "the line in column " << column << " reaches its cell's right edge";
    EXPECT_EQ(inkIn({cell.left, cell.top, cell.right, cell.top + third}), 0) << "column " << column;
    EXPECT_EQ(inkIn({cell.left, cell.bottom - third, cell.right, cell.bottom}), 0) << "column " << column;
  }
  for (int column : columnsOf(3, '\xB3')) {
    Area cell = cellArea(3, column);
    int quarter = (cell.bottom - cell.top) / 4, third = (cell.right - cell.left) / 3;
    EXPECT_GT(inkIn({cell.left, cell.top, cell.right, cell.top + quarter}), 0) << "the upright line's top";
    EXPECT_GT(inkIn({cell.left, cell.bottom - quarter, cell.right, cell.bottom}), 0) << "the upright line's foot";
    EXPECT_EQ(inkIn({cell.left, cell.top, cell.left + third, cell.bottom}), 0) << "left of the upright line";
    EXPECT_EQ(inkIn({cell.right - third, cell.top, cell.right, cell.bottom}), 0) << "right of the upright line";
  }
  EXPECT_EQ(columnsOf(3, '\xDB').size() + columnsOf(3, '\xC4').size() + columnsOf(3, '\xB3').size(), 7u);
}

TEST(Html, PassesTheHtmlChecker) {
  if (!kTools.tidy) GTEST_SKIP() << "tidy was not found when the build was configured";
  Scratch scratch;
  layOutBoard(scratch);
  Outcome page = almanac(scratch, {"--html"});
  ASSERT_EQ(page.status, 0);
  scratch.write("page.html", page.output);
  Environment environment;
  environment.arguments = {"-c", "exec \"$0\" \"$@\" 2>&1", *kTools.tidy, "-errors", "-quiet", "page.html"};
  Outcome checked = scratch.run("/bin/sh", environment);
  EXPECT_EQ(checked.output, "");
  EXPECT_EQ(checked.status, 0) << "1 for warnings, 2 for errors";
}

TEST(Html, PutsThePageInItsFileWholeAndChangesNothingElse) {
  Scratch scratch;
  layOutBoard(scratch);
  scratch.write("OUT/today.htm", "yesterday's page\r\n");
  auto before = scratch.snapshot();
  Outcome printed = almanac(scratch, {"--html", "07/04"});
  EXPECT_EQ(printed.status, 0);
  EXPECT_EQ(scratch.snapshot(), before);
  Outcome written = almanac(scratch, {"--html", "--output", "OUT\\TODAY.HTM", "07/04"}, "1994-12-24");
  EXPECT_EQ(written.status, 0);
  EXPECT_EQ(written.output, "");
  before["OUT/today.htm"] = printed.output;
  EXPECT_EQ(scratch.snapshot(), before) << "the page in the file that was there, under its own name";
}

TEST(Html, ADayWhoseRunWouldStopGivesNoPage) {
  for (std::vector<std::string> arguments : std::vector<std::vector<std::string>>{
           {"--html", "08/01"}, {"--html", "08/01", "--output", "OUT/TODAY.HTM"}}) {  // there is no AUG.DAT
    Scratch scratch;
    layOutBoard(scratch);
    scratch.write("OUT/TODAY.HTM", "yesterday's page\r\n");
    auto before = scratch.snapshot();
    Outcome outcome = almanac(scratch, arguments);
    EXPECT_EQ(outcome.status, 1) << arguments.size();
    EXPECT_EQ(outcome.output, "") << arguments.size();
    EXPECT_EQ(scratch.snapshot(), before) << arguments.size();
  }
}

TEST(Html, AFileThatCannotBeWrittenIsNamedAndExitsWithOne) {
  Scratch scratch;
  layOutBoard(scratch);
  auto before = scratch.snapshot();
  Environment environment;
  // Through a shell, which hands the standard error to the test.
  environment.arguments = {"-c", "exec \"$0\" \"$@\" 2>&1", builtProgram("almanac"), "--html", "--output",
                           "NOWHERE\\TODAY.HTM"};
  Outcome outcome = scratch.run("/bin/sh", environment);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.output, "almanac: the page cannot be written to NOWHERE\\TODAY.HTM: Path not found\n");
  EXPECT_EQ(scratch.snapshot(), before);
}

}  // namespace
}  // namespace almanac::e2e
