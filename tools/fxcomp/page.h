// A checked page, ready to be drawn: its window and what stands on it, in
// the order of the script.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace almanac::fxcomp {

/// Left, top, right and bottom edge, as the script gives them.
struct Edges {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

struct Window {
  Edges edges;
  std::string title;
  /// Any number; only its remainder by 16 names the colour.
  int colourNumber = 0;
};

enum class FrameStyle { Box, Button };

struct Frame {
  FrameStyle style;
  Edges edges;
};

/// A bitmap font of fixed cell size.
struct FontShape {
  std::string_view name;
  int width;
  int height;
  /// Rows from the top of the cell to the base line.
  int ascent;
};

/// A text whose colour code has been taken off its front.
struct Lettering {
  int x = 0;
  /// The top of the text.
  int y = 0;
  FontShape font;
  int colour = 0;
  /// Code page 437 bytes.
  std::string text;
};

/// A text without a colour code is white.
constexpr int kDefaultTextColour = 15;

using Drawing = std::variant<Frame, Lettering>;

struct Page {
  Window window;
  std::vector<Drawing> drawings;
};

}  // namespace almanac::fxcomp
