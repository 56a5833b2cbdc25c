// A model of the 80 x 25 terminal the console draws on. It understands the
// few ECMA-48 sequences the console and the colour page send and the ones
// tmux's capture-pane puts in its output, so a test can look at cells instead of bytes. Any other
// sequence fails the test: the console must not send what we do not model.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <tuple>

namespace almanac::test {

/// The select-graphic-rendition state of a cell, as SGR numbers.
struct Attributes {
  int foreground = 39;  // 30 to 37, 90 to 97; 39 the terminal's default
  int background = 49;  // 40 to 47, 100 to 107; 49 the terminal's default
  bool blink = false;
  bool bold = false;

  bool operator==(const Attributes&) const = default;
};

struct Cell {
  char character = ' ';
  Attributes attributes;
};

class ScreenModel {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;

  /// Terminal output, interpreted as a terminal would.
  void feed(std::string_view bytes);
  /// Every row full of its own labelled row, as a run may find the screen.
  void fill(const std::string& label);
  /// The output of `capture-pane -p -e -N`: one row per line, rows from 1.
  void loadCapture(std::string_view capture);

  /// The 80 characters of a row.
  std::string text(int row) const;
  const Cell& cell(int row, int column) const;
  int cursorRow() const { return row_; }
  int cursorColumn() const { return column_; }
  int scrollTop() const { return top_; }
  int scrollBottom() const { return bottom_; }
  const Attributes& attributes() const { return attributes_; }

 private:
  void print(char character);
  void lineFeed();
  std::size_t sequence(std::string_view bytes);
  void control(char final, std::string_view parameters);
  void rendition(std::string_view parameters);
  void erase(int row, int fromColumn);
  Cell& at(int row, int column);

  std::array<std::array<Cell, kColumns>, kRows> cells_{};
  int row_ = 1;
  int column_ = 1;
  bool wrapPending_ = false;
  int top_ = 1;
  int bottom_ = kRows;
  Attributes attributes_;
  std::tuple<int, int, Attributes> saved_{1, 1, Attributes{}};
};

/// 80 characters that name the row they are meant for: "before row 7 890...".
std::string labelledRow(const std::string& label, int row);

}  // namespace almanac::test
