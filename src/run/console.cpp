/*
 * Draws the text screen with escape sequences while tracking the cursor and colours itself, since
 * it never asks the terminal for them. Output goes through emit, which either writes at once or
 * collects for a living Held. Without a terminal, text passes through unwrapped and the other
 * calls only update the tracked state.
 */
#include "run/console.h"

#include <algorithm>
#include <utility>

#include "host/failure.h"

namespace almanac {
namespace {

// PC colour number (0 to 7) to ANSI colour number.
constexpr int kAnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

std::string cursorTo(int row, int column) {
  return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

// The terminal outlives the run: the whole screen scrolls again, in the
// terminal's own colours; the cursor stays where the run left it.
constexpr std::string_view kGiveBack = "\x1b" "7\x1b[r\x1b" "8\x1b[0m";

}  // namespace

Console::Console(Terminal& terminal) : host_(terminal), terminal_(terminal.outputIsTerminal()) {
  if (terminal_) host_.restoreConsoleOnSignals(kGiveBack);
}

Console::~Console() {
  if (terminal_) emit(kGiveBack);
}

void Console::emit(std::string_view bytes) {
  if (holding_)
    held_ += bytes;
  else
    host_.writeOutput(bytes);
}

Console::Held::~Held() {
  console_.holding_ = false;
  // The exchange leaves the buffer empty for the next Held. Holding is a single flag, so one Held
  // may live at a time.
  if (!console_.held_.empty()) console_.host_.writeOutput(std::exchange(console_.held_, {}));
}

std::string Console::rendition() const {
  int colour = foreground_ % 16;
  // The leading 0 clears an earlier blink. Foreground 30 on background 1 is blinking colour 14,
  // giving ESC [0;5;93;44m; backgrounds 8 to 15 fold onto 0 to 7.
  std::string sgr = "\x1b[0";
  if (foreground_ >= 16) sgr += ";5";
  sgr += ";" + std::to_string((colour >= 8 ? 90 : 30) + kAnsiColour[colour % 8]);
  sgr += ";" + std::to_string(40 + kAnsiColour[background_ % 8]) + "m";
  return sgr;
}

void Console::place() {
  if (terminal_) emit(cursorTo(row_, column_));
}

void Console::clearTextArea() {
  row_ = 1;
  column_ = 1;
  if (!terminal_) return;
  // Rows 1 to 24 scroll; row 25 keeps what it shows.
  std::string bytes = "\x1b[1;24r" + rendition();
  // Erasing row by row spares row 25, which a whole-screen erase would wipe.
  for (int row = 1; row <= kTextRows; ++row) bytes += cursorTo(row, 1) + "\x1b[2K";
  bytes += cursorTo(1, 1);
  emit(bytes);
}

void Console::setColours(int foreground, int background) {
  if (foreground < 0 || foreground > 31 || background < 0 || background > 15) fail(FailureKind::IllegalCall);
  foreground_ = foreground;
  background_ = background;
  if (terminal_) emit(rendition());
}

void Console::moveCursor(int row, int column) {
  if (row < 1 || row > kRows || column < 1 || column > kColumns) fail(FailureKind::IllegalCall);
  row_ = row;
  column_ = column;
  place();
}

void Console::nextRow() {
  column_ = 1;
  if (row_ < kTextRows) {
    ++row_;
    place();
  } else if (row_ == kTextRows) {
    // Below row 24 the text area scrolls up by one row.
    if (terminal_) emit(cursorTo(kTextRows, 1) + "\n");
    place();
  } else {
    // Row 25 never scrolls: the cursor goes back to its first column.
    place();
  }
}

void Console::writeConsole(std::string_view text) {
  if (!terminal_) {
    emit(text);
    return;
  }
  // Text that does not fit the rest of a row starts on a fresh one: from column 71, 10 characters
  // stay and 11 move down.
  if (column_ != 1 && static_cast<int>(text.size()) > kColumns - column_ + 1) nextRow();
  while (!text.empty()) {
    std::size_t room = static_cast<std::size_t>(kColumns - column_ + 1);
    std::size_t part = std::min(room, text.size());
    emit(text.substr(0, part));
    text.remove_prefix(part);
    column_ += static_cast<int>(part);
    // Filling column 80 moves on at once, so the tracked column stays within 1 to 80.
    if (column_ > kColumns) nextRow();
  }
}

void Console::writeConsoleLineEnd() {
  if (!terminal_) {
    emit("\r\n");
    return;
  }
  nextRow();
}

}  // namespace almanac
