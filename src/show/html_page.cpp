#include "show/html_page.h"

#include <array>

#include "textfile/cp437.h"

namespace almanac {
namespace {

/// The PC's colours by ANSI number, the bright ones from 8 on.
constexpr std::array<const char*, 16> kPcColours{
    "#000000", "#aa0000", "#00aa00", "#aa5500", "#0000aa", "#aa00aa", "#00aaaa", "#aaaaaa",
    "#555555", "#ff5555", "#55ff55", "#ffff55", "#5555ff", "#ff55ff", "#55ffff", "#ffffff",
};

const Cell kPlainCell{};

// The screen is 80 character cells wide and 25 rows high whatever the font;
// it shrinks with a narrow window instead of being cut.
constexpr const char* kHead =
    "<!DOCTYPE html>\n"
    "<html lang=\"en\">\n"
    "<head>\n"
    "<meta charset=\"utf-8\">\n"
    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";

constexpr const char* kStyle =
    "<style>\n"
    "body { margin: 0; padding: 1em 0; background: #202020; }\n"
    "pre { box-sizing: content-box; width: 80ch; height: calc(25 * 1.2em); margin: 0 auto; padding: 0;\n"
    "  overflow: hidden; font-family: \"DejaVu Sans Mono\", monospace; font-size: min(16px, 1.9vw);\n"
    "  line-height: 1.2; white-space: pre; color: #aaaaaa; background: #000000; }\n";

/// The text of one character in the document.
void appendCharacter(std::string& out, unsigned char byte) {
  char32_t character = cp437Character(byte);
  if (character == '&') {
    out += "&amp;";
  } else if (character == '<') {
    out += "&lt;";
  } else if (character == '>') {
    out += "&gt;";
  } else if (isControl(character)) {
    out += ' ';
  } else {
    appendUtf8(out, character);
  }
}

void appendStyle(std::string& out) {
  out += kStyle;
  for (std::size_t colour = 0; colour < kPcColours.size(); ++colour) {
    std::string number = std::to_string(colour);
    out += ".f" + number + " { color: " + kPcColours[colour] + "; }\n";
    out += ".b" + number + " { background: " + kPcColours[colour] + "; }\n";
  }
  out += "</style>\n";
}

/// Whether `cell` shows as `run` does: a blank only needs the background.
bool showsAs(const Cell& cell, const Cell& run) {
  return cell.background == run.background && (cell.character == ' ' || cell.foreground == run.foreground);
}

/// The last column that shows something other than the screen's own black;
/// 0 for a row that shows nothing.
int lastShownColumn(const ScreenGrid& screen, int row) {
  int column = ScreenGrid::kColumns;
  while (column > 0 && screen.cell(row, column).character == ' ' &&
         screen.cell(row, column).background == kPlainCell.background)
    --column;
  return column;
}

std::string spanStart(const Cell& run) {
  std::string classes;
  if (run.foreground != kPlainCell.foreground) classes += "f" + std::to_string(run.foreground);
  if (run.background != kPlainCell.background)
    classes += (classes.empty() ? "b" : " b") + std::to_string(run.background);
  return "<span class=\"" + classes + "\">";
}

/// One row: runs of cells in the same colours, each in a span unless it is
/// in the screen's own; blanks at the end of the row left out.
void appendRow(std::string& out, const ScreenGrid& screen, int row) {
  int end = lastShownColumn(screen, row);
  int column = 1;
  while (column <= end) {
    Cell run = screen.cell(row, column);
    if (run.character == ' ') run.foreground = kPlainCell.foreground;
    bool inSpan = run.foreground != kPlainCell.foreground || run.background != kPlainCell.background;
    if (inSpan) out += spanStart(run);
    for (; column <= end && showsAs(screen.cell(row, column), run); ++column)
      appendCharacter(out, screen.cell(row, column).character);
    if (inSpan) out += "</span>";
  }
}

}  // namespace

std::string htmlPage(const ScreenGrid& screen, std::string_view title) {
  std::string out = kHead;
  out += "<title>";
  for (char c : title) appendCharacter(out, static_cast<unsigned char>(c));
  out += "</title>\n";
  appendStyle(out);
  // The parser drops the line end right after <pre>: the first row is kept
  // even when it is empty.
  out += "</head>\n<body>\n<main>\n<pre>\n";
  for (int row = 1; row <= ScreenGrid::kRows; ++row) {
    appendRow(out, screen, row);
    out += '\n';
  }
  out += "</pre>\n</main>\n</body>\n</html>\n";
  return out;
}

}  // namespace almanac
