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
#include "support/root_only.h"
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

Outcome almanac(const Scratch& scratch, std::vector<std::string> arguments, const std::string& date = "1994-07-04",
                const std::string& locale = "C") {
  Environment environment;
  environment.date = date;
  environment.arguments = std::move(arguments);
  environment.variables = {"LC_ALL=" + locale};
  return scratch.run(builtProgram("almanac"), environment);
}

std::string trimmedRight(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

/// The rows of the <pre> of a document as the browser serialised it, tags
/// left out and the escapes it uses put back.
std::vector<std::string> rowsOfScreen(const std::string& dom) {
  std::size_t start = dom.find('>', dom.find("<pre"));
  std::size_t end = dom.find("</pre>");
  if (start == std::string::npos || end == std::string::npos) return {};
  std::string text;
  bool inTag = false;
  for (char c : dom.substr(start + 1, end - start - 1)) {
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

/// Headless, quiet, with a profile of its own in the scratch directory; its
/// sandbox needs a user other than root.
std::vector<std::string> browserOptions(const Scratch& scratch) {
  std::vector<std::string> options{"--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                                   "--disable-background-networking", "--disable-component-update", "--disable-sync",
                                   "--user-data-dir=" + scratch.hostPath("profile")};
  if (test::runningAsRoot()) options.push_back("--no-sandbox");
  return options;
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
    environment.arguments = {"-c", "exec \"$0\" \"$@\" 2>chromium.log", *kTools.chromium};
    for (const std::string& option : browserOptions(scratch_)) environment.arguments.push_back(option);
    environment.arguments.insert(environment.arguments.end(), options.begin(), options.end());
    environment.arguments.push_back("file://" + scratch_.hostPath("page.html"));
    return scratch_.run("/bin/sh", environment);
  }

  std::array<int, 3> colourAt(int x, int y) const {
    std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels_.width) + static_cast<std::size_t>(x)) * 3;
    return {pixels_.rgb[at], pixels_.rgb[at + 1], pixels_.rgb[at + 2]};
  }

  /// The screen is the black box on the page's grey, below the heading: 80
  /// cells by 25 rows.
  void findScreen() {
    constexpr std::array<int, 3> kBlack{0, 0, 0};
    left_ = pixels_.width, top_ = pixels_.height, right_ = 0, bottom_ = 0;
    for (int y = 0; y < pixels_.height; ++y)
      for (int x = 0; x < pixels_.width; ++x)
        if (colourAt(x, y) == kBlack) {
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

/// What page_probe.py finds in the browser on the page in page.html: one
/// finding a line. Status 77 when the page lacks what the probe needs
/// installed (a font).
Outcome probe(const Scratch& scratch, std::vector<std::string> command) {
  Environment environment;
  environment.fakeClock = false;
  environment.timeLimit = std::chrono::seconds(90);
  environment.variables = {"HOME=" + scratch.hostPath("home")};
  environment.arguments = {"-c", "exec \"$0\" \"$@\" 2>probe.log", *kTools.python3,
                           std::string(ALMANAC_SOURCE_DIR) + "/tests/e2e/page_probe.py", *kTools.chromium,
                           scratch.hostPath("profile"), "file://" + scratch.hostPath("page.html")};
  environment.arguments.insert(environment.arguments.end(), command.begin(), command.end());
  return scratch.run("/bin/sh", environment);
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t from = 0, to; (to = text.find('\n', from)) != std::string::npos; from = to + 1)
    lines.push_back(text.substr(from, to - from));
  return lines;
}

/// A board's page in page.html, for the probe.
class PageInBrowser : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kTools.chromium) GTEST_SKIP() << "chromium was not found when the build was configured";
    if (!kTools.python3) GTEST_SKIP() << "python3 was not found when the build was configured";
    layOutBoard(scratch_);
  }

  /// The page of `date` in page.html, made in `locale`.
  void makePage(const std::string& date = "07/04", const std::string& locale = "C") {
    Outcome page = almanac(scratch_, {"--html", date}, "1994-07-04", locale);
    ASSERT_EQ(page.status, 0);
    scratch_.write("page.html", page.output);
  }

  /// The probe's findings; a failed probe fails the test.
  std::vector<std::string> findings(std::vector<std::string> command) {
    Outcome found = probe(scratch_, std::move(command));
    EXPECT_EQ(found.status, 0) << scratch_.read("probe.log").value_or("") << scratch_.read("profile.log").value_or("");
    return linesOf(found.output);
  }

  Scratch scratch_;
};

TEST_F(PageInBrowser, NamesItsDayInTheTitleAndTheFirstHeading) {
  const struct {
    const char* asked;
    const char* day;
    const char* datetime;
  } cases[] = {
      {"07/04", "Monday 4 July 1994", "1994-07-04"},
      {"1994-07-05", "Tuesday 5 July 1994", "1994-07-05"},  // a day without entries
      {"07-31-1994", "Sunday 31 July 1994", "1994-07-31"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    makePage(c.asked);
    std::vector<std::string> tree = findings({"tree"});
    std::string named = std::string("Almanac test board, ") + c.day;
    ASSERT_FALSE(tree.empty());
    EXPECT_EQ(tree[0], "RootWebArea\t" + named) << "the title";
    auto heading = std::find_if(tree.begin(), tree.end(), [](const std::string& line) { return line.starts_with("heading\t"); });
    ASSERT_NE(heading, tree.end());
    EXPECT_EQ(*heading, "heading\t" + named) << "the first heading";
    EXPECT_NE(scratch_.read("page.html")->find(std::string("<time datetime=\"") + c.datetime + "\">" + c.day + "</time>"),
              std::string::npos);
  }
}

TEST_F(PageInBrowser, BreaksNoRuleOfTheAccessibilityChecker) {
  if (!kTools.axeCore) GTEST_SKIP() << "axe-core was not found when the build was configured (./setup tests puts it in the cache)";
  // A board of another language marks its texts with it.
  for (const char* locale : {"C", "de_DE.UTF-8"}) {
    SCOPED_TRACE(locale);
    makePage("07/04", locale);
    EXPECT_EQ(findings({"axe", *kTools.axeCore}), std::vector<std::string>{}) << "rule and the count of elements breaking it";
  }
  EXPECT_NE(scratch_.read("page.html")->find("<ul lang=\"de\">"), std::string::npos);
}

TEST_F(PageInBrowser, ItsTextGrowsWithTheZoom) {
  makePage();
  // Each line: the zoom, then the size of the heading's font and the height
  // of a row of the screen, in the window's pixels.
  std::vector<std::string> sizes = findings({"sizes", "1280", "1", "2", "3", "4"});
  ASSERT_EQ(sizes.size(), 4u);
  double zoom, heading, row, heading1 = 0, row1 = 0;
  for (const std::string& line : sizes) {
    ASSERT_EQ(std::sscanf(line.c_str(), "%lf %lf %lf", &zoom, &heading, &row), 3) << line;
    if (zoom == 1) heading1 = heading, row1 = row;
    EXPECT_NEAR(heading / heading1, zoom, zoom * 0.1) << "the heading at " << zoom * 100 << " %";
    EXPECT_NEAR(row / row1, zoom, zoom * 0.1) << "the screen at " << zoom * 100 << " %";
  }
  std::vector<std::string> phone = findings({"sizes", "375", "1"});
  ASSERT_EQ(phone.size(), 1u);
  ASSERT_EQ(std::sscanf(phone[0].c_str(), "%lf %lf %lf", &zoom, &heading, &row), 3) << phone[0];
  EXPECT_GE(row, 16) << "a row of the screen on a phone, in pixels";
}

/// Whether `text` holds a run of asterisks, or a shade, box piece or block
/// (U+2500 to U+259F).
bool holdsDecoration(const std::string& text) {
  if (text.find("**") != std::string::npos) return true;
  for (std::size_t i = 0; i + 1 < text.size(); ++i)
    if (text[i] == '\xE2' && (text[i + 1] == '\x94' || text[i + 1] == '\x95' || text[i + 1] == '\x96')) return true;
  return false;
}

TEST_F(PageInBrowser, ReadsOutEveryEntryAndNoDecoration) {
  makePage();
  std::vector<std::string> tree = findings({"tree"});
  for (const std::string& node : tree) EXPECT_FALSE(holdsDecoration(node)) << node;
  const char* const spoken[] = {
      "heading\tBIRTHDAYS ON THIS DATE!",
      "StaticText\tBlocks lines shades P\xC3\xA9rez",
      "StaticText\tNathaniel Hawthorne, writer, 1804",
      "StaticText\t3",
      "StaticText\t4",
      "StaticText\tA birthday that is longer than the screen is wide, so that a terminal wraps it onto the row below",
      "heading\tHISTORICAL EVENTS ON THIS DATE!",
      "StaticText\tThe Declaration of Independence is adopted, 1776",
      "StaticText\tTom & Jerry <b>not bold</b>",
      "heading\tCELEBRATIONS!",
      "StaticText\tIndependence Day",
      "StaticText\tMade daily by Almanac 1.02",
      "StaticText\tSee you tomorrow!",
  };
  for (const char* node : spoken) EXPECT_NE(std::find(tree.begin(), tree.end(), node), tree.end()) << node;
  EXPECT_EQ(std::count(tree.begin(), tree.end(), "listitem\t"), 8) << "the eight entries, one item each";
  EXPECT_EQ(std::count(tree.begin(), tree.end(), "list\t"), 3) << "a list a section";
}

// Lines and blocks in three rows, one under the other, and lines side by
// side: they must meet whatever the font.
const char* const kStackedPieces =
    "B0704 \xB3 \xBA \xDB\r\n"
    "B0704 \xB3 \xBA \xDB\r\n"
    "B0704 \xB3 \xBA \xDB\r\n"
    "E0704 \xC4\xC4\xC4\xC4 \xCD\xCD\xCD\xCD\r\n";

class PiecesInFont : public PageInBrowser, public testing::WithParamInterface<const char*> {};

TEST_P(PiecesInFont, MeetAcrossRowsAndColumns) {
  scratch_.write("JUL.DAT", kStackedPieces);
  makePage();
  Outcome shot = probe(scratch_, {"shot", GetParam(), "1000", scratch_.hostPath("screen.png")});
  if (shot.status == 77) GTEST_SKIP() << "the font " << GetParam() << " is not installed";
  ASSERT_EQ(shot.status, 0) << scratch_.read("probe.log").value_or("");
  std::optional<test::Pixels> pixels = test::pixelsOfPng(scratch_.read("screen.png").value_or(""));
  ASSERT_TRUE(pixels);
  double width = pixels->width / 80.0, height = pixels->height / 25.0;
  auto ink = [&](int x, int y) {
    std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels->width) + static_cast<std::size_t>(x)) * 3;
    return std::max({pixels->rgb[at], pixels->rgb[at + 1], pixels->rgb[at + 2]}) > 48;
  };
  // Upright pieces: some column of pixels in the cell inked from the top of
  // row 3 to the foot of row 5; the double line has two.
  const struct {
    int column;
    const char* piece;
    int strokes;
  } uprights[] = {{2, "the upright line", 1}, {4, "the double upright line", 2}, {6, "the full block", 1}};
  for (const auto& c : uprights) {
    int strokes = 0;
    bool inStroke = false;
    for (int x = static_cast<int>((c.column - 1) * width); x < static_cast<int>(c.column * width); ++x) {
      bool whole = true;
      for (int y = static_cast<int>(2 * height); y < static_cast<int>(5 * height) && whole; ++y) whole = ink(x, y);
      if (whole && !inStroke) ++strokes;
      inStroke = whole;
    }
    EXPECT_EQ(strokes, c.strokes) << c.piece << " through rows 3 to 5, column " << c.column;
  }
  // Level pieces on row 11: some row of pixels inked across the four cells.
  const struct {
    int first;
    const char* piece;
  } levels[] = {{2, "the line"}, {7, "the double line"}};
  for (const auto& c : levels) {
    int rows = 0;
    for (int y = static_cast<int>(10 * height); y < static_cast<int>(11 * height); ++y) {
      bool whole = true;
      for (int x = static_cast<int>((c.first - 1) * width); x < static_cast<int>((c.first + 3) * width) && whole; ++x)
        whole = ink(x, y);
      rows += whole;
    }
    EXPECT_GT(rows, 0) << c.piece << " across columns " << c.first << " to " << c.first + 3;
  }
}

INSTANTIATE_TEST_SUITE_P(Fonts, PiecesInFont, testing::Values("DejaVu Sans Mono", "Liberation Mono"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           std::erase(name, ' ');
                           return name;
                         });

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
  Outcome written = almanac(scratch, {"--html", "--output", "OUT/today.htm", "07/04"}, "1994-12-24");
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
                           "NOWHERE/TODAY.HTM"};
  Outcome outcome = scratch.run("/bin/sh", environment);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.output, "almanac: the page cannot be written to NOWHERE/TODAY.HTM: No such file or directory\n");
  EXPECT_EQ(scratch.snapshot(), before);
}

}  // namespace
}  // namespace almanac::e2e
