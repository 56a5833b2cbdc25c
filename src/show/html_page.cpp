#include "show/html_page.h"

#include <array>

#include "output/credits.h"
#include "show/day_text.h"
#include "show/entry_text.h"
#include "textfile/cp437.h"
#include "textfile/page_layout.h"

namespace almanac {
namespace {

/// The PC's colours by ANSI number, the bright ones from 8 on.
constexpr std::array<const char*, 16> kPcColours{
    "#000000", "#aa0000", "#00aa00", "#aa5500", "#0000aa", "#aa00aa", "#00aaaa", "#aaaaaa",
    "#555555", "#ff5555", "#55ff55", "#ffff55", "#5555ff", "#ff55ff", "#55ffff", "#ffffff",
};

const Cell kPlainCell{};

constexpr const char* kHead =
    "<!DOCTYPE html>\n"
    "<html lang=\"en\">\n"
    "<head>\n"
    "<meta charset=\"utf-8\">\n"
    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";

// A black screen with a cyan and a yellow row, drawn from the page itself:
// a browser asks the server for no icon.
constexpr const char* kIcon =
    "<link rel=\"icon\" href=\"data:image/svg+xml,%3Csvg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 8 8'%3E"
    "%3Crect width='8' height='8'/%3E%3Crect x='1' y='1' width='6' height='2' fill='%2355ffff'/%3E"
    "%3Crect x='1' y='4' width='6' height='3' fill='%23ffff55'/%3E%3C/svg%3E\">\n";

// Every size is in the reader's font size: zoom and the browser's font size
// enlarge the screen, which a narrow window scrolls sideways. The screen is
// 80 character cells wide and 25 rows high in any monospace font; each row
// cuts off what reaches beyond it, and lines and blocks are drawn taller
// than the font draws them, so that they meet the next row's in any font.
constexpr const char* kStyle =
    "<style>\n"
    "html { background: #202020; color: #ffffff; }\n"
    "body { margin: 0; padding: 1em; font-family: \"DejaVu Sans Mono\", \"Liberation Mono\", monospace; }\n"
    "h1 { margin: 0 0 1em; font-size: 1.25em; font-weight: normal; text-align: center; color: #55ffff; }\n"
    "pre { box-sizing: content-box; width: 80ch; height: calc(25 * 1.2em); margin: 0 auto; padding: 0;\n"
    "  font: inherit; line-height: 1.2; white-space: pre; color: #aaaaaa; background: #000000; }\n"
    ".r { display: block; height: 1.2em; overflow: hidden; }\n"
    ".r span { display: inline-block; height: 1.2em; vertical-align: top; }\n"
    ".r .d { transform: scaleY(1.5); }\n"
    ".words { position: absolute; width: 1px; height: 1px; margin: -1px; padding: 0; border: 0;\n"
    "  overflow: hidden; clip-path: inset(50%); white-space: nowrap; }\n";

// Printed, the screen's colours would be faint on white paper.
constexpr const char* kPrintStyle =
    "@media print {\n"
    "  html, pre, h1 { color: #000000; background: #ffffff; }\n"
    "  pre [class] { color: #000000; background: transparent; }\n"
    "}\n";

/// The text of one character in the document.
void appendCharacter(std::string& out, unsigned char byte) {
  char32_t character = cp437Character(byte);
  if (character == '&') {
    out += "&amp;";
  } else if (character == '<') {
    out += "&lt;";
  } else if (character == '>') {
    out += "&gt;";
  } else if (character == '"') {
    out += "&quot;";
  } else if (isControl(character)) {
    out += ' ';
  } else {
    appendUtf8(out, character);
  }
}

void appendText(std::string& out, std::string_view cp437) {
  for (char c : cp437) appendCharacter(out, static_cast<unsigned char>(c));
}

void appendStyle(std::string& out) {
  out += kStyle;
  for (std::size_t colour = 0; colour < kPcColours.size(); ++colour) {
    std::string number = std::to_string(colour);
    out += ".f" + number + " { color: " + kPcColours[colour] + "; }\n";
    out += ".b" + number + " { background: " + kPcColours[colour] + "; }\n";
  }
  out += kPrintStyle;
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

/// The cells of a run from `column` to `end`, lines and blocks in spans of
/// their own; gives the column after them.
int appendCells(std::string& out, const ScreenGrid& screen, int row, int column, int end, const Cell& run) {
  bool drawing = false;
  for (; column <= end && showsAs(screen.cell(row, column), run); ++column) {
    unsigned char character = screen.cell(row, column).character;
    if (isLineOrBlock(character) != drawing) out += (drawing = !drawing) ? "<span class=\"d\">" : "</span>";
    appendCharacter(out, character);
  }
  if (drawing) out += "</span>";
  return column;
}

/// One row: runs of cells in the same colours, each in a span unless it is
/// in the screen's own; blanks at the end of the row left out.
void appendRow(std::string& out, const ScreenGrid& screen, int row) {
  out += "<span class=\"r\">";
  int end = lastShownColumn(screen, row);
  int column = 1;
  while (column <= end) {
    Cell run = screen.cell(row, column);
    if (run.character == ' ') run.foreground = kPlainCell.foreground;
    bool inSpan = run.foreground != kPlainCell.foreground || run.background != kPlainCell.background;
    if (inSpan) out += spanStart(run);
    column = appendCells(out, screen, row, column, end, run);
    if (inSpan) out += "</span>";
  }
  out += "\n</span>";
}

/// "Board, Monday 4 July 1994", the board's name in code page 437.
std::string titleOf(const PageWords& words) {
  return words.boardName.empty() ? longDateText(words.date) : words.boardName + ", " + longDateText(words.date);
}

void appendHeading(std::string& out, const PageWords& words) {
  out += "<h1>";
  if (!words.boardName.empty()) {
    appendText(out, words.boardName);
    out += ", ";
  }
  out += "<time datetime=\"" + isoDateText(words.date) + "\">" + longDateText(words.date) + "</time></h1>\n";
}

/// ` lang="de"` for a board whose texts are not in English.
std::string languageAttribute(const PageWords& words) {
  return words.language.empty() ? "" : " lang=\"" + words.language + "\"";
}

/// A section's heading and the words of its entries as a list.
void appendSection(std::string& out, const PageSection& section, const PageWords& words) {
  out += "<h2>" + std::string(section.screenHeading) + "</h2>\n";
  std::string items;
  for (const PageEntry& entry : words.entries) {
    std::string spoken = spokenText(printedText(entry.text));
    if (entry.category != section.category || spoken.empty()) continue;
    items += "<li>";
    appendText(items, spoken);
    items += "</li>\n";
  }
  if (!items.empty()) out += "<ul" + languageAttribute(words) + ">\n" + items + "</ul>\n";
}

void appendParagraph(std::string& out, std::string_view cp437, const std::string& attributes) {
  std::string spoken = spokenText(printedText(cp437));
  if (spoken.empty()) return;
  out += "<p" + attributes + ">";
  appendText(out, spoken);
  out += "</p>\n";
}

/// The screen's words, for those who do not see it.
void appendWords(std::string& out, const PageWords& words) {
  out += "<div class=\"words\">\n";
  for (const PageSection& section : kPageSections) appendSection(out, section, words);
  appendParagraph(out, kCredit, "");
  appendParagraph(out, words.closingText, languageAttribute(words));
  out += "</div>\n";
}

}  // namespace

std::string htmlPage(const ScreenGrid& screen, const PageWords& words) {
  std::string out = kHead;
  out += "<title>";
  appendText(out, titleOf(words));
  out += "</title>\n<meta name=\"description\" content=\"Birthdays, historical events and celebrations of the day: ";
  appendText(out, titleOf(words));
  out += "\">\n";
  out += kIcon;
  appendStyle(out);
  out += "</head>\n<body>\n<main>\n";
  appendHeading(out, words);
  // The parser drops the line end right after <pre>.
  out += "<pre aria-hidden=\"true\">\n";
  for (int row = 1; row <= ScreenGrid::kRows; ++row) appendRow(out, screen, row);
  out += "</pre>\n";
  appendWords(out, words);
  out += "</main>\n</body>\n</html>\n";
  return out;
}

}  // namespace almanac
