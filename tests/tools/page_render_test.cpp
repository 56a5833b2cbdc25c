// fxcomp's picture of the fullest day as a renderer draws it: each text in
// the cells of its font, the headings inside their boxes, nothing cut at
// the window's right edge.
#include <gtest/gtest.h>

#include "fxcomp/page_check.h"
#include "fxcomp/page_picture.h"
#include "support/harness.h"
#include "support/png_pixels.h"
#include "tools/fullest_day.h"

namespace almanac::fxcomp {
namespace {

/// A channel changed by more than this is ink, not the renderer's smoothing.
constexpr int kInk = 48;

/// Pixels from left to right and top to bottom, the right and bottom edges
/// not included.
struct Area {
  int left, top, right, bottom;

  bool holds(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  Area grown(int by) const { return {left - by, top - by, right + by, bottom + by}; }
};

std::ostream& operator<<(std::ostream& out, const Area& a) {
  return out << a.left << "," << a.top << " to " << a.right << "," << a.bottom;
}

/// The cells of `count` characters from character `first` on.
Area cellsOf(const Lettering& text, std::size_t first, std::size_t count) {
  // Cells stand side by side, each as wide as the font: in a font 8 wide, a text at x 100 has its
  // character 3 in columns 124 to 131, and the area's right edge is 132.
  int left = text.x + static_cast<int>(first) * text.font.width;
  return {left, text.y, left + static_cast<int>(count) * text.font.width, text.y + text.font.height};
}

// Edges give the box's own line, so the inside starts one pixel after left and top; right and
// bottom stay as they are because an Area leaves them out. A box from 10 to 20 has columns 11 to
// 19 inside.
Area insideOf(const Edges& box) { return {box.left + 1, box.top + 1, box.right, box.bottom}; }

class RenderedFullestDay : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!e2e::kTools.rsvgConvert) GTEST_SKIP() << "rsvg-convert was not found when the build was configured";
    if (!test::canReadPng()) GTEST_SKIP() << "libpng was not found when the tests were built";
    CheckedPage checked = checkPageScript(test::kFullestPage);
    ASSERT_TRUE(checked.faults.empty());
    Page frames = checked.page;
    // The second picture is the same page without its letterings, so a pixel that differs between
    // the two comes from a text.
    std::erase_if(frames.drawings, [](const Drawing& d) { return std::holds_alternative<Lettering>(d); });
    for (const Drawing& drawing : checked.page.drawings)
      if (const Lettering* text = std::get_if<Lettering>(&drawing); text && !text->text.empty()) texts_.push_back(*text);
    for (const Drawing& drawing : frames.drawings)
      if (const Frame* frame = std::get_if<Frame>(&drawing); frame->style == FrameStyle::Box) boxes_.push_back(frame->edges);
    // Must be set before the first render, which checks the picture's width against it.
    window_ = checked.page.window.edges;
    // An ASSERT that fails inside render leaves only render; this wrapper makes SetUp return too,
    // so that no test compares a picture that was not read.
    ASSERT_NO_FATAL_FAILURE(render("page", checked.page, drawn_));
    ASSERT_NO_FATAL_FAILURE(render("frames", frames, bare_));
  }

  void render(const std::string& name, const Page& page, test::Pixels& pixels) {
    scratch_.write(name + ".svg", pagePicture(page));
    e2e::Environment environment;
    environment.arguments = {"--output", name + ".png", name + ".svg"};
    e2e::Outcome outcome = scratch_.run(*e2e::kTools.rsvgConvert, environment);
    ASSERT_EQ(outcome.status, 0) << outcome.output;
    std::optional<test::Pixels> read = test::pixelsOfPng(scratch_.read(name + ".png").value_or(""));
    ASSERT_TRUE(read);
    // The picture must have one pixel for each unit of the window, as inkAt only subtracts the
    // window's corner and does not scale.
    ASSERT_EQ(read->width, window_.right - window_.left);
    pixels = *read;
  }

  /// Whether the texts changed the pixel at x, y of the window.
  bool inkAt(int x, int y) const { return drawn_.differenceAt(bare_, x - window_.left, y - window_.top) > kInk; }

  // Clips the area to the window first, as the pictures have no pixels beyond it; what a text
  // would draw past the edge is not counted.
  int inkIn(const Area& area) const {
    int ink = 0;
    for (int y = std::max(area.top, window_.top); y < std::min(area.bottom, window_.bottom); ++y)
      for (int x = std::max(area.left, window_.left); x < std::min(area.right, window_.right); ++x) ink += inkAt(x, y);
    return ink;
  }

  e2e::Scratch scratch_;
  Edges window_;
  std::vector<Lettering> texts_;
  std::vector<Edges> boxes_;
  test::Pixels drawn_, bare_;
};

TEST_F(RenderedFullestDay, DrawsEveryTextInTheCellsOfItsFont) {
  ASSERT_EQ(texts_.size(), 15u) << "three headings, eleven entries, the credit line";
  int stray = 0;
  for (int y = window_.top; y < window_.bottom; ++y)
    for (int x = window_.left; x < window_.right; ++x) {
      bool inCells = std::any_of(texts_.begin(), texts_.end(), [&](const Lettering& text) {
        return cellsOf(text, 0, text.text.size()).grown(1).holds(x, y);
      });
      // The count goes up only when the first two conditions hold, and only the first stray pixel
      // is reported with its place; the total below covers the rest.
      if (inkAt(x, y) && !inCells && stray++ == 0) ADD_FAILURE() << "ink outside every text's cells at " << x << "," << y;
    }
  EXPECT_EQ(stray, 0) << "pixels of ink outside the cells";
}

TEST_F(RenderedFullestDay, DrawsTheLastCharacterOfEveryTextInsideTheWindow) {
  for (const Lettering& text : texts_) {
    std::size_t last = text.text.find_last_not_of(' ');
    Area cell = cellsOf(text, last, 1);
    EXPECT_LE(cell.right, window_.right) << text.text;
    EXPECT_GT(inkIn(cell), 0) << "nothing drawn of \"" << text.text[last] << "\", the last of \"" << text.text << "\"";
  }
}

TEST_F(RenderedFullestDay, KeepsEveryHeadingInsideItsBox) {
  ASSERT_EQ(boxes_.size(), 3u);
  for (const Edges& box : boxes_) {
    // A heading is matched to its box by its top left corner alone, so one that is too wide is
    // still found and then fails below.
    auto heading = std::find_if(texts_.begin(), texts_.end(), [&](const Lettering& text) {
      return insideOf(box).holds(text.x, text.y);
    });
    ASSERT_NE(heading, texts_.end()) << "a heading in the box " << insideOf(box);
    // The band is the heading's rows, with one more above and below, over the whole width of the
    // window. Equal ink in the band and in its part inside the box means that nothing was drawn to
    // the side of the box or on its line.
    Area band{window_.left, heading->y - 1, window_.right, heading->y + heading->font.height + 1};
    Area inside = insideOf(box);
    Area within{inside.left, std::max(band.top, inside.top), inside.right, std::min(band.bottom, inside.bottom)};
    // Without this a heading that drew nothing would pass the next check, as 0 equals 0.
    EXPECT_GT(inkIn(within), 0) << heading->text;
    EXPECT_EQ(inkIn(band), inkIn(within)) << "\"" << heading->text << "\" reaches out of the box " << inside;
  }
}

}  // namespace
}  // namespace almanac::fxcomp
