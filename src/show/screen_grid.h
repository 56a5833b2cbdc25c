// The screen a terminal shows for a screen file: 80 columns by 25 rows of
// characters, each with its colours. It follows the sequences a screen file
// holds (and entry texts may bring) the way a terminal does: positioning,
// erasing, colours, line ends, wrapping at the right edge and scrolling at
// the bottom. Sequences a page has no use for change nothing.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "textfile/page_layout.h"

namespace almanac {

/// One of the 16 PC colours, by its ANSI number: 0 black to 7 white, 8 to 15
/// their bright forms.
using PcColour = int;

struct Cell {
  unsigned char character = ' ';  // code page 437
  PcColour foreground = 7;
  PcColour background = 0;

  bool operator==(const Cell&) const = default;
};

/// The numbers of a control sequence's parameters ("3;1" is 3 and 1); a
/// missing one is -1, for its default. Other bytes are passed over.
std::vector<int> parameterNumbers(std::string_view parameters);

/// The number at `index`, or `fallback` where it is missing.
int numberOr(const std::vector<int>& values, std::size_t index, int fallback);

/// The length of the control sequence that starts with the escape at the
/// front of `bytes`. One a terminal would not finish ends before the byte
/// that breaks it off.
std::size_t controlSequenceLength(std::string_view bytes);

class ScreenGrid {
 public:
  static constexpr int kColumns = kScreenColumns;
  static constexpr int kRows = 25;

  /// The screen after `bytes` were shown on a cleared one.
  static ScreenGrid of(std::string_view bytes);

  /// Rows and columns count from 1.
  const Cell& cell(int row, int column) const;

 private:
  /// The graphic rendition in force: what a printed or erased cell takes.
  struct Rendition {
    PcColour foreground = 7;
    PcColour background = 0;
    bool bright = false;
    bool reversed = false;
  };

  void feed(std::string_view bytes);
  std::size_t controlSequence(std::string_view bytes);
  void control(char final, std::string_view parameters);
  void rendition(int value);
  void print(unsigned char character);
  void lineFeed();
  void eraseDisplay(int how);
  void eraseLine(int how);
  void erase(int row, int fromColumn, int toColumn);
  void moveTo(int row, int column);
  Cell blank() const;
  Cell& at(int row, int column);

  std::array<std::array<Cell, kColumns>, kRows> cells_{};
  int row_ = 1;
  int column_ = 1;
  bool wrapPending_ = false;
  Rendition rendition_;
  int savedRow_ = 1;
  int savedColumn_ = 1;
};

}  // namespace almanac
