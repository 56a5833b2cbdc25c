// Putting the terminal back when a signal ends the program: the console's own
// settings (scrolling region, colours) and, during the key wait, the
// terminal's line mode and echo.
#pragma once

#include <termios.h>

#include <string_view>

namespace almanac {

/// From now on, a signal that ends the program (hang-up, interrupt, quit,
/// terminate) first writes `bytes` to the standard output. Signals that the
/// program was started with ignored stay ignored.
void restoreConsoleOnSignals(std::string_view bytes);

/// The terminal settings a signal puts back, until forgetTerminalSettings.
void keepTerminalSettings(const termios& settings);
void forgetTerminalSettings();

}  // namespace almanac
