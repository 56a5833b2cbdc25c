// The text screen: 80 x 25, rows 1 to 24 scrolling, row 25 apart, 16
// colours with blinking. On a terminal it is drawn with ECMA-48 sequences;
// when the standard output is not a terminal, writes are plain bytes.
#pragma once

#include <string>
#include <string_view>

#include "host/terminal.h"

namespace almanac {

class Console {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kTextRows = 24;
  static constexpr int kRows = 25;

  explicit Console(Terminal& terminal);
  /// Gives a terminal back its whole screen to scroll and its own colours.
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  void clearTextArea();
  /// Foreground 0 to 31 (16 and up blinking), background 0 to 15.
  void setColours(int foreground, int background);
  /// Row 1 to 25, column 1 to 80.
  void moveCursor(int row, int column);
  void writeConsole(std::string_view text);
  void writeConsoleLineEnd();

  int row() const { return row_; }
  int column() const { return column_; }

  /// While one lives, what the console writes is kept, and written in one
  /// piece when it ends: a whole screen in one write.
  class Held {
   public:
    explicit Held(Console& console) : console_(console) { console_.holding_ = true; }
    ~Held();
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

   private:
    Console& console_;
  };

 private:
  void emit(std::string_view bytes);
  void place();
  std::string rendition() const;
  void nextRow();

  Terminal& host_;
  bool terminal_;
  int row_ = 1;
  int column_ = 1;
  int foreground_ = 7;
  int background_ = 0;
  bool holding_ = false;
  std::string held_;
};

}  // namespace almanac
