#include "fxcomp/page_picture.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <iterator>
#include <utility>

#include "fxcomp/pc_colours.h"
#include "fxcomp/xml_text.h"

namespace almanac::fxcomp {
namespace {

constexpr int kBoxColour = 0;
constexpr int kLightEdgeColour = 15;
constexpr int kDarkEdgeColour = 8;

/// The picture, written piece after piece into one text.
class Svg {
 public:
  Svg() { out_.reserve(kFullPage); }

  Svg& text(std::string_view bytes) {
    out_ += bytes;
    return *this;
  }
  Svg& number(long long value) {
    char digits[24];
    return text(std::string_view(digits, static_cast<std::size_t>(std::to_chars(digits, std::end(digits), value).ptr - digits)));
  }
  Svg& attribute(std::string_view name, std::string_view value) { return text(" ").text(name).text("=\"").text(value).text("\""); }
  Svg& attribute(std::string_view name, long long value) { return text(" ").text(name).text("=\"").number(value).text("\""); }
  Svg& colour(std::string_view name, int colour) { return attribute(name, pcColour(colour)); }
  Svg& characters(std::string_view cp437) {
    appendXmlText(out_, cp437);
    return *this;
  }
  /// A character in a tspan of its own at `x`: the most common piece of a
  /// picture, its start made in one go.
  Svg& glyph(long long x, std::string_view cp437) {
    constexpr std::string_view kStart = "<tspan x=\"";
    char start[48];
    std::copy(kStart.begin(), kStart.end(), start);
    char* end = std::to_chars(start + kStart.size(), start + sizeof start - 2, x).ptr;
    *end++ = '"';
    *end++ = '>';
    return text(std::string_view(start, static_cast<std::size_t>(end - start))).characters(cp437).text("</tspan>");
  }

  std::string take() { return std::move(out_); }

 private:
  static constexpr std::size_t kFullPage = 32 * 1024;  // the fullest page a script can give, about

  std::string out_;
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
    std::string_view character(&c, 1);
    if (shownCharacters(character) == 0) continue;
    svg.glyph(x, character);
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
