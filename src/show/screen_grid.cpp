/*
 * Replays a stream of screen bytes into a grid of cells. feed takes one byte or one escape
 * sequence at a time: characters go to print, sequences through controlSequence to control, which
 * moves the cursor, erases or changes the rendition. Cursor, rendition and saved position carry
 * over from step to step, so the order of the bytes decides the picture. moveTo clamps, and print
 * and lineFeed check the edges themselves; this keeps the cursor inside the grid, which at relies
 * on, as it indexes without a check.
 */
#include "show/screen_grid.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace almanac {
namespace {

constexpr char kEscape = '\x1b';

/// A count of cursor steps: a missing or zero count is one step.
int steps(const std::vector<int>& values) { return std::max(numberOr(values, 0, 1), 1); }

bool isParameterByte(char c) { return c >= 0x30 && c <= 0x3f; }
bool isIntermediateByte(char c) { return c >= 0x20 && c <= 0x2f; }
bool isFinalByte(char c) { return c >= 0x40 && c <= 0x7e; }

}  // namespace

std::vector<int> parameterNumbers(std::string_view parameters) {
  // One missing number is there from the start, so empty parameters give {-1} and a bare ESC[m
  // still reaches rendition once, as a reset. ";5" gives {-1, 5}.
  std::vector<int> values{-1};
  for (char c : parameters) {
    if (c == ';') {
      values.push_back(-1);
    } else if (c >= '0' && c <= '9') {
      // The first digit turns -1 into 0 before it is added: "12" goes from -1 to 1 to 12. The cap
      // keeps a long run of digits from overflowing.
      values.back() = std::min(std::max(values.back(), 0) * 10 + (c - '0'), 9999);
    }
  }
  return values;
}

int numberOr(const std::vector<int>& values, std::size_t index, int fallback) {
  return index < values.size() && values[index] >= 0 ? values[index] : fallback;
}

ScreenGrid ScreenGrid::of(std::string_view bytes) {
  ScreenGrid grid;
  grid.feed(bytes);
  return grid;
}

const Cell& ScreenGrid::cell(int row, int column) const {
  return cells_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
}

Cell& ScreenGrid::at(int row, int column) {
  return cells_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
}

void ScreenGrid::feed(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    unsigned char byte = static_cast<unsigned char>(bytes[i]);
    if (byte == kEscape) {
      // The length is at least 1, the escape itself, so the loop moves on even when the bytes end
      // there.
      i += controlSequence(bytes.substr(i));
      continue;
    }
    switch (byte) {
      case '\r': moveTo(row_, 1); break;
      case '\n': lineFeed(); break;
      case '\b': moveTo(row_, column_ - 1); break;
      // Tab stops are columns 9, 17 and so on: column 8 gives 7 / 8 * 8 + 9 = 9, column 9 gives
      // 17. From column 73 on the sum is 81, held at the right edge.
      case '\t': moveTo(row_, std::min((column_ - 1) / 8 * 8 + 9, kColumns)); break;
      default:
        // Other control bytes show nothing on a terminal.
        if (byte >= 32 && byte != 127) print(byte);
    }
    ++i;
  }
}

std::size_t controlSequenceLength(std::string_view bytes) {
  if (bytes.size() < 2) return bytes.size();
  if (bytes[1] != '[') return 2;
  std::size_t end = 2;
  while (end < bytes.size() && isParameterByte(bytes[end])) ++end;
  while (end < bytes.size() && isIntermediateByte(bytes[end])) ++end;
  // A byte that breaks the sequence off is not counted, so feed still acts on it: ESC[3 before a
  // line feed has length 3, and the line feed moves the cursor.
  return end < bytes.size() && isFinalByte(bytes[end]) ? end + 1 : end;
}

/// Interprets the sequence that starts with the escape at the front of
/// `bytes` and gives its length.
std::size_t ScreenGrid::controlSequence(std::string_view bytes) {
  std::size_t length = controlSequenceLength(bytes);
  if (length < 2) return length;
  if (bytes[1] != '[') {
    if (bytes[1] == '7') savedRow_ = row_, savedColumn_ = column_;
    if (bytes[1] == '8') moveTo(savedRow_, savedColumn_);
    return length;
  }
  // The bracket itself lies in the range of final bytes, so a bare ESC[ needs the test for length
  // 2; without it length - 3 would wrap around.
  if (!isFinalByte(bytes[length - 1]) || length == 2) return length;
  std::string_view parameters = bytes.substr(2, length - 3);
  // Private (ESC[?25h) and intermediate forms set modes a page does not show.
  bool plain = std::all_of(parameters.begin(), parameters.end(), isParameterByte) &&
               (parameters.empty() || parameters[0] <= '9' || parameters[0] == ';');
  if (plain) control(bytes[length - 1], parameters);
  return length;
}

void ScreenGrid::control(char final, std::string_view parameters) {
  std::vector<int> values = parameterNumbers(parameters);
  switch (final) {
    case 'H':
    // The row comes first: ESC[5;10H goes to row 5, column 10, and ESC[H to the top left corner.
    case 'f': moveTo(numberOr(values, 0, 1), numberOr(values, 1, 1)); return;
    case 'A': moveTo(row_ - steps(values), column_); return;
    case 'B': moveTo(row_ + steps(values), column_); return;
    case 'C': moveTo(row_, column_ + steps(values)); return;
    case 'D': moveTo(row_, column_ - steps(values)); return;
    case 'J': eraseDisplay(numberOr(values, 0, 0)); return;
    case 'K': eraseLine(numberOr(values, 0, 0)); return;
    case 's': savedRow_ = row_, savedColumn_ = column_; return;
    case 'u': moveTo(savedRow_, savedColumn_); return;
    case 'm':
      // Values apply from left to right: 0;1;33 resets, then sets bright, then foreground 3.
      for (int value : values) rendition(value);
      return;
  }
}

void ScreenGrid::rendition(int value) {
  if (value <= 0) {
    rendition_ = Rendition{};
  } else if (value == 1 || value == 22) {
    rendition_.bright = value == 1;
  } else if (value == 7 || value == 27) {
    rendition_.reversed = value == 7;
  } else if (value >= 30 && value <= 37) {
    rendition_.foreground = value - 30;
  } else if (value == 39) {
    rendition_.foreground = Rendition{}.foreground;
  } else if (value >= 40 && value <= 47) {
    rendition_.background = value - 40;
  } else if (value == 49) {
    rendition_.background = Rendition{}.background;
  } else if (value >= 90 && value <= 97) {
    rendition_.foreground = value - 90 + 8;
  } else if (value >= 100 && value <= 107) {
    rendition_.background = value - 100 + 8;
  }
}

/// An erased cell: a blank in the colours in force.
Cell ScreenGrid::blank() const {
  // Bright is worked in when a cell is made, not when the colour is set, so it also holds for a
  // foreground chosen later and 22 can take it back. It lifts 3 to 11 and leaves 11 as it is.
  PcColour foreground = rendition_.bright && rendition_.foreground < 8 ? rendition_.foreground + 8
                                                                         : rendition_.foreground;
  // The swap comes after the lift, so a reversed bright foreground becomes a bright background.
  if (rendition_.reversed) return Cell{' ', rendition_.background, foreground};
  return Cell{' ', foreground, rendition_.background};
}

void ScreenGrid::print(unsigned char character) {
  // A character in the last column leaves the cursor there, and the wrap waits for the next
  // character. A full row followed by CR LF therefore moves down one line, not two, as both drop
  // the pending wrap.
  if (wrapPending_) {
    moveTo(row_, 1);
    lineFeed();
  }
  Cell& cell = at(row_, column_);
  cell = blank();
  cell.character = character;
  if (column_ < kColumns) {
    ++column_;
  } else {
    wrapPending_ = true;
  }
}

void ScreenGrid::lineFeed() {
  wrapPending_ = false;
  if (row_ < kRows) {
    ++row_;
    return;
  }
  std::move(cells_.begin() + 1, cells_.end(), cells_.begin());
  // The last row still holds its old cells after the move, so it is blanked, in the colours in
  // force.
  erase(kRows, 1, kColumns);
}

void ScreenGrid::eraseDisplay(int how) {
  // Modes 0 and 1 both take in the cursor's own cell. The cursor stays where it is, in mode 2 as
  // well.
  if (how == 0) {
    eraseLine(0);
    for (int row = row_ + 1; row <= kRows; ++row) erase(row, 1, kColumns);
  } else if (how == 1) {
    for (int row = 1; row < row_; ++row) erase(row, 1, kColumns);
    eraseLine(1);
  } else if (how == 2) {
    for (int row = 1; row <= kRows; ++row) erase(row, 1, kColumns);
  }
}

void ScreenGrid::eraseLine(int how) {
  if (how == 0) erase(row_, column_, kColumns);
  if (how == 1) erase(row_, 1, column_);
  if (how == 2) erase(row_, 1, kColumns);
}

void ScreenGrid::erase(int row, int fromColumn, int toColumn) {
  for (int column = fromColumn; column <= toColumn; ++column) at(row, column) = blank();
}

void ScreenGrid::moveTo(int row, int column) {
  row_ = std::clamp(row, 1, kRows);
  column_ = std::clamp(column, 1, kColumns);
  wrapPending_ = false;
}

}  // namespace almanac
