/*
 * Turns a stream of bytes into cells. feed() sends printable bytes to print() and an escape to
 * sequence(), which finds where the sequence ends and passes its last byte and parameters to
 * control(), and colours go on to rendition(). Cursor, scrolling region, attributes and a pending
 * wrap last from one feed() to the next, but half a sequence does not, so a sequence must not be
 * split between two calls. What is not modelled is reported with ADD_FAILURE, which fails the test
 * but lets the interpretation go on.
 */
#include "support/screen_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "show/screen_grid.h"

namespace almanac::test {
namespace {

constexpr char kEscape = '\x1b';

/// The numbers of a parameter string, which holds nothing but digits and
/// semicolons.
std::vector<int> numbers(std::string_view parameters) {
  for (char c : parameters)
    if (c != ';' && (c < '0' || c > '9')) ADD_FAILURE() << "unexpected parameter byte " << int(c);
  return parameterNumbers(parameters);
}

}  // namespace

std::string labelledRow(const std::string& label, int row) {
  // The filler digit is the last digit of the text's length so far: "old row 7 " has 10
  // characters, so its filler starts 0123. A label too long for the row is not cut here.
  std::string text = label + " row " + std::to_string(row) + " ";
  while (text.size() < ScreenModel::kColumns) text += static_cast<char>('0' + text.size() % 10);
  return text;
}

void ScreenModel::feed(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    char byte = bytes[i];
    if (byte == kEscape) {
      // sequence() gives at least 1, even for a lone escape at the end, so the loop moves on.
      // After a malformed sequence it gives all that is left, and the rest of these bytes is
      // skipped.
      i += sequence(bytes.substr(i));
      continue;
    }
    if (byte == '\r') {
      column_ = 1;
      // Without this, a line of exactly 80 characters followed by CR LF would still have a wrap
      // pending.
      wrapPending_ = false;
    } else if (byte == '\n') {
      lineFeed();
    } else if (static_cast<unsigned char>(byte) >= 32) {
      // The cast above makes bytes from 128 up printable where char is signed; each takes one
      // cell.
      print(byte);
    } else {
      ADD_FAILURE() << "unexpected control byte " << int(byte);
    }
    ++i;
  }
}

void ScreenModel::fill(const std::string& label) {
  for (int row = 1; row <= kRows; ++row) {
    // Replaces the characters alone: the cells' attributes, the cursor and the scrolling region
    // stay as they were.
    std::string text = labelledRow(label, row);
    for (int column = 1; column <= kColumns; ++column)
      at(row, column).character = text[static_cast<std::size_t>(column - 1)];
  }
}

void ScreenModel::loadCapture(std::string_view capture) {
  int row = 1;
  while (!capture.empty() && row <= kRows) {
    std::size_t end = capture.find('\n');
    // The cursor is set by hand for each line, and the line end is kept from feed(), so 25 full
    // rows load without scrolling. Attributes carry over from one line to the next. Lines after
    // the 25th are ignored.
    row_ = row++;
    column_ = 1;
    wrapPending_ = false;
    feed(capture.substr(0, end));
    capture.remove_prefix(end == std::string_view::npos ? capture.size() : end + 1);
  }
}

std::string ScreenModel::text(int row) const {
  std::string line;
  for (int column = 1; column <= kColumns; ++column) line += cell(row, column).character;
  return line;
}

const Cell& ScreenModel::cell(int row, int column) const {
  // Rows and columns count from 1 and the array from 0; nothing checks the range, so the caller
  // must stay within 1 to 25 and 1 to 80.
  return cells_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
}

Cell& ScreenModel::at(int row, int column) {
  return cells_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
}

void ScreenModel::print(char character) {
  // The wrap waits for the next printable character. A character in column 80 leaves the cursor
  // there, so filling the last cell of row 25 does not scroll the screen by itself.
  if (wrapPending_) {
    column_ = 1;
    lineFeed();
  }
  at(row_, column_) = Cell{character, attributes_};
  if (column_ < kColumns) {
    ++column_;
  } else {
    wrapPending_ = true;
  }
}

void ScreenModel::lineFeed() {
  wrapPending_ = false;
  // Scrolling happens at the bottom margin alone. Elsewhere the cursor goes down and stops at row
  // 25, also when it stands below the scrolling region.
  if (row_ != bottom_) {
    row_ = std::min(row_ + 1, kRows);
    return;
  }
  // Index row is the line below, as the array counts from 0. With a region of 3 to 5, rows 4 and 5
  // move to 3 and 4, row 5 is blanked, and the rows outside stay.
  for (int row = top_; row < bottom_; ++row)
    cells_[static_cast<std::size_t>(row - 1)] = cells_[static_cast<std::size_t>(row)];
  erase(bottom_, 1);
}

void ScreenModel::erase(int row, int fromColumn) {
  // Blanks take the current attributes, so an erase paints the background colour set before it.
  for (int column = fromColumn; column <= kColumns; ++column) at(row, column) = Cell{' ', attributes_};
}

/// Interprets the escape sequence at the start of `bytes`; gives its length.
std::size_t ScreenModel::sequence(std::string_view bytes) {
  if (bytes.size() >= 2 && (bytes[1] == '7' || bytes[1] == '8')) {
    if (bytes[1] == '7') {
      saved_ = {row_, column_, attributes_};
    } else {
      std::tie(row_, column_, attributes_) = saved_;
      // The restored position is one to print at, so a wrap pending from before the restore must
      // not move it.
      wrapPending_ = false;
    }
    return 2;
  }
  if (bytes.size() < 3 || bytes[1] != '[') {
    ADD_FAILURE() << "unexpected escape sequence";
    return bytes.size();
  }
  std::size_t final = 2;
  while (final < bytes.size() && (bytes[final] == ';' || (bytes[final] >= '0' && bytes[final] <= '9'))) ++final;
  if (final == bytes.size()) {
    ADD_FAILURE() << "unfinished control sequence";
    return bytes.size();
  }
  // For ESC [10;1H the final byte is at index 6, the parameters are the 4 bytes "10;1", and the
  // length given back is 7.
  control(bytes[final], bytes.substr(2, final - 2));
  return final + 1;
}

void ScreenModel::control(char final, std::string_view parameters) {
  std::vector<int> values = numbers(parameters);
  wrapPending_ = false;
  switch (final) {
    case 'H':
      // The clamp keeps a position off the screen within the grid, which at() relies on.
      row_ = std::clamp(numberOr(values, 0, 1), 1, kRows);
      column_ = std::clamp(numberOr(values, 1, 1), 1, kColumns);
      return;
    case 'r':
      top_ = numberOr(values, 0, 1);
      bottom_ = numberOr(values, 1, kRows);
      // Setting the scrolling region also sends the cursor home, as on a real terminal.
      row_ = 1, column_ = 1;
      return;
    case 'K':
      if (numberOr(values, 0, 0) == 2) {
        erase(row_, 1);
      } else if (numberOr(values, 0, 0) == 0) {
        erase(row_, column_);
      } else {
        ADD_FAILURE() << "unexpected erase " << parameters;
      }
      return;
    case 'J':  // the colour page clears the whole screen
      if (numberOr(values, 0, 0) == 2) {
        // The cursor stays where it is; a page that clears the screen must send its own position
        // next.
        for (int row = 1; row <= kRows; ++row) erase(row, 1);
      } else {
        ADD_FAILURE() << "unexpected erase " << parameters;
      }
      return;
    case 'm':
      rendition(parameters);
      return;
  }
  ADD_FAILURE() << "unexpected control sequence ending in " << final;
}

void ScreenModel::rendition(std::string_view parameters) {
  // The numbers apply from left to right on top of what is already set: 36;40;1 sets foreground,
  // background and bold and leaves blink alone, while a 0 undoes all before it.
  for (int value : numbers(parameters)) {
    if (value <= 0) {
      attributes_ = Attributes{};
    } else if (value == 1 || value == 22) {
      attributes_.bold = value == 1;
    } else if (value == 5 || value == 25) {
      attributes_.blink = value == 5;
    } else if ((value >= 30 && value <= 37) || value == 39 || (value >= 90 && value <= 97)) {
      attributes_.foreground = value;
    } else if ((value >= 40 && value <= 47) || value == 49 || (value >= 100 && value <= 107)) {
      attributes_.background = value;
    } else {
      ADD_FAILURE() << "unexpected rendition " << value;
    }
  }
}

}  // namespace almanac::test
