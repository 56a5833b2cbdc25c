#include "fxcomp/page_picture.h"

#include <algorithm>
#include <cstdlib>

#include "fxcomp/pc_colours.h"
#include "fxcomp/xml_text.h"

namespace almanac::fxcomp {
namespace {

constexpr int kBoxColour = 0;
constexpr int kLightEdgeColour = 15;
constexpr int kDarkEdgeColour = 8;

std::string attribute(std::string_view name, const std::string& value) {
  return " " + std::string(name) + "=\"" + value + "\"";
}

std::string attribute(std::string_view name, long long value) { return attribute(name, std::to_string(value)); }

std::string colourAttribute(std::string_view name, int colour) {
  return attribute(name, std::string(pcColour(colour)));
}

/// From `from` to `to`, the whole range of int without overflow.
long long distance(int from, int to) { return static_cast<long long>(to) - from; }

/// The rectangle between the edges, whichever way round they are given.
std::string rectangle(const Edges& edges) {
  return attribute("x", std::min(edges.left, edges.right)) + attribute("y", std::min(edges.top, edges.bottom)) +
         attribute("width", std::llabs(distance(edges.left, edges.right))) +
         attribute("height", std::llabs(distance(edges.top, edges.bottom)));
}

std::string point(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

std::string edgeLine(const std::string& points, int colour) {
  return "<polyline" + attribute("points", points) + attribute("fill", "none") + colourAttribute("stroke", colour) +
         "/>\n";
}

/// Light along the top and the left, dark along the bottom and the right:
/// the button stands out of the page.
std::string button(const Edges& e) {
  std::string bottomLeft = point(e.left, e.bottom), topRight = point(e.right, e.top);
  return edgeLine(bottomLeft + " " + point(e.left, e.top) + " " + topRight, kLightEdgeColour) +
         edgeLine(bottomLeft + " " + point(e.right, e.bottom) + " " + topRight, kDarkEdgeColour);
}

std::string frame(const Frame& frame) {
  if (frame.style == FrameStyle::Button) return button(frame.edges);
  return "<rect" + rectangle(frame.edges) + attribute("fill", "none") + colourAttribute("stroke", kBoxColour) +
         "/>\n";
}

/// Monospace faces advance about 0.6 em: at this size a glyph fits the
/// width of its cell, and no taller than the cell.
int fontSizeOf(const FontShape& font) { return std::min(font.height, font.width * 5 / 3); }

/// Each shown character placed at the left edge of its cell, so that the
/// text is as wide as on the screen whatever face draws it.
std::string placedCharacters(const Lettering& text) {
  std::string placed;
  long long x = text.x;
  for (char c : text.text) {
    std::string character = xmlText(std::string_view(&c, 1));
    if (character.empty()) continue;
    placed += "<tspan" + attribute("x", x) + ">" + character + "</tspan>";
    x += text.font.width;
  }
  return placed;
}

/// Each character in a cell of the font's width, the text's top at y.
std::string lettering(const Lettering& text) {
  if (shownCharacters(text.text) == 0) return "";
  return "<text" + attribute("y", static_cast<long long>(text.y) + text.font.ascent) +
         attribute("font-family", "monospace") + attribute("font-size", fontSizeOf(text.font)) +
         colourAttribute("fill", text.colour) + attribute("xml:space", "preserve") + ">" + placedCharacters(text) +
         "</text>\n";
}

std::string drawing(const Drawing& drawing) {
  if (const Frame* shape = std::get_if<Frame>(&drawing)) return frame(*shape);
  return lettering(std::get<Lettering>(drawing));
}

std::string viewBox(const Edges& edges) {
  return std::to_string(edges.left) + " " + std::to_string(edges.top) + " " +
         std::to_string(distance(edges.left, edges.right)) + " " + std::to_string(distance(edges.top, edges.bottom));
}

}  // namespace

std::string pagePicture(const Page& page) {
  const Window& window = page.window;
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg" +
                    attribute("xmlns", "http://www.w3.org/2000/svg") +
                    attribute("width", distance(window.edges.left, window.edges.right)) +
                    attribute("height", distance(window.edges.top, window.edges.bottom)) +
                    attribute("viewBox", viewBox(window.edges)) + ">\n";
  svg += "<title>" + xmlText(window.title) + "</title>\n";
  svg += "<rect" + rectangle(window.edges) + colourAttribute("fill", window.colourNumber) + "/>\n";
  for (const Drawing& item : page.drawings) svg += drawing(item);
  return svg + "</svg>\n";
}

}  // namespace almanac::fxcomp
