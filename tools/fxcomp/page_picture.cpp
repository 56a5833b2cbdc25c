#include "fxcomp/page_picture.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <utility>

#include "fxcomp/pc_colours.h"
#include "fxcomp/xml_text.h"
#include "textfile/cp437.h"

namespace almanac::fxcomp {
namespace {

constexpr int kBoxColour = 0;
constexpr int kLightEdgeColour = 15;
constexpr int kDarkEdgeColour = 8;

/// The picture, written piece after piece into one text. The pieces are
/// gathered in a small buffer that goes into the text whenever it is full,
/// so that each costs a copy of its bytes and no more.
class Svg {
 public:
  Svg() { out_.reserve(kFullPage); }

  Svg& text(std::string_view bytes) {
    if (bytes.size() > kBuffer) {  // longer than any piece of markup
      flush();
      out_ += bytes;
      return *this;
    }
    written(put(room(bytes.size()), bytes));
    return *this;
  }
  Svg& number(long long value) {
    written(put(room(kLongestNumber), value));
    return *this;
  }
  Svg& attribute(std::string_view name, std::string_view value) { return text(" ").text(name).text("=\"").text(value).text("\""); }
  Svg& attribute(std::string_view name, long long value) { return text(" ").text(name).text("=\"").number(value).text("\""); }
  Svg& colour(std::string_view name, int colour) { return attribute(name, pcColour(colour)); }
  /// A text of any length, straight into the picture.
  Svg& characters(std::string_view cp437) {
    flush();
    appendXmlText(out_, cp437);
    return *this;
  }
  /// A character in a tspan of its own at `x`: the most common piece of a
  /// picture.
  Svg& glyph(long long x, unsigned char cp437) {
    constexpr std::string_view kStart = "<tspan x=\"", kMiddle = "\">", kEnd = "</tspan>";
    constexpr std::size_t kLongest = kStart.size() + kLongestNumber + kMiddle.size() + kLongestXmlCharacter + kEnd.size();
    char* at = room(kLongest);
    at = put(put(at, kStart), x);
    at = putXmlCharacter(put(at, kMiddle), cp437);
    written(put(at, kEnd));
    return *this;
  }

  std::string take() {
    flush();
    return std::move(out_);
  }

 private:
  static constexpr std::size_t kFullPage = 32 * 1024;  // the fullest page a script can give, about
  static constexpr std::size_t kBuffer = 512;
  static constexpr std::size_t kLongestNumber = 20;  // the digits of a long long and its sign

  static char* put(char* at, std::string_view bytes) { return std::copy(bytes.begin(), bytes.end(), at); }
  static char* put(char* at, long long value) { return std::to_chars(at, at + kLongestNumber, value).ptr; }

  /// Where the next `count` bytes go, at most kBuffer of them.
  char* room(std::size_t count) {
    if (kBuffer - used_ < count) flush();
    return buffer_ + used_;
  }
  /// The bytes put at room() end at `end`.
  void written(char* end) { used_ = static_cast<std::size_t>(end - buffer_); }
  void flush() {
    out_.append(buffer_, used_);
    used_ = 0;
  }

  std::string out_;
  char buffer_[kBuffer];
  std::size_t used_ = 0;
};

/// From `from` to `to`, the whole range of int without overflow.
long long distance(int from, int to) { return static_cast<long long>(to) - from; }

/// The rectangle between the edges, whichever way round they are given.
void rectangle(Svg& svg, const Edges& edges) {
  svg.attribute("x", std::min(edges.left, edges.right))
      .attribute("y", std::min(edges.top, edges.bottom))
      .attribute("width", std::llabs(distance(edges.left, edges.right)))
      .attribute("height", std::llabs(distance(edges.top, edges.bottom)));
}

struct Point {
  int x, y;
};

void edgeLine(Svg& svg, Point from, Point corner, Point to, int colour) {
  svg.text("<polyline points=\"").number(from.x).text(",").number(from.y);
  for (Point point : {corner, to}) svg.text(" ").number(point.x).text(",").number(point.y);
  svg.text("\"").attribute("fill", "none").colour("stroke", colour).text("/>\n");
}

/// Light along the top and the left, dark along the bottom and the right:
/// the button stands out of the page.
void button(Svg& svg, const Edges& e) {
  Point bottomLeft{e.left, e.bottom}, topRight{e.right, e.top};
  edgeLine(svg, bottomLeft, {e.left, e.top}, topRight, kLightEdgeColour);
  edgeLine(svg, bottomLeft, {e.right, e.bottom}, topRight, kDarkEdgeColour);
}

void frame(Svg& svg, const Frame& frame) {
  if (frame.style == FrameStyle::Button) return button(svg, frame.edges);
  svg.text("<rect");
  rectangle(svg, frame.edges);
  svg.attribute("fill", "none").colour("stroke", kBoxColour).text("/>\n");
}

/// Monospace faces advance about 0.6 em: at this size a glyph fits the
/// width of its cell, and no taller than the cell.
int fontSizeOf(const FontShape& font) { return std::min(font.height, font.width * 5 / 3); }

/// Each shown character placed at the left edge of its cell, so that the
/// text is as wide as on the screen whatever face draws it.
void placedCharacters(Svg& svg, const Lettering& text) {
  long long x = text.x;
  for (char c : text.text) {
    unsigned char byte = static_cast<unsigned char>(c);
    if (isControl(byte)) continue;
    svg.glyph(x, byte);
    x += text.font.width;
  }
}

/// Each character in a cell of the font's width, the text's top at y.
void lettering(Svg& svg, const Lettering& text) {
  if (shownCharacters(text.text) == 0) return;
  svg.text("<text")
      .attribute("y", static_cast<long long>(text.y) + text.font.ascent)
      .attribute("font-family", "monospace")
      .attribute("font-size", fontSizeOf(text.font))
      .colour("fill", text.colour)
      .attribute("xml:space", "preserve")
      .text(">");
  placedCharacters(svg, text);
  svg.text("</text>\n");
}

void drawing(Svg& svg, const Drawing& drawing) {
  if (const Frame* shape = std::get_if<Frame>(&drawing)) return frame(svg, *shape);
  lettering(svg, std::get<Lettering>(drawing));
}

}  // namespace

std::string pagePicture(const Page& page) {
  const Edges& edges = page.window.edges;
  Svg svg;
  svg.text("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg")
      .attribute("xmlns", "http://www.w3.org/2000/svg")
      .attribute("width", distance(edges.left, edges.right))
      .attribute("height", distance(edges.top, edges.bottom))
      .text(" viewBox=\"")
      .number(edges.left).text(" ").number(edges.top).text(" ")
      .number(distance(edges.left, edges.right)).text(" ").number(distance(edges.top, edges.bottom))
      .text("\">\n<title>")
      .characters(page.window.title)
      .text("</title>\n<rect");
  rectangle(svg, edges);
  svg.colour("fill", page.window.colourNumber).text("/>\n");
  for (const Drawing& item : page.drawings) drawing(svg, item);
  return svg.text("</svg>\n").take();
}

}  // namespace almanac::fxcomp
