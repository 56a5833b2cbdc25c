// Text read from a board file, shown to an operator's terminal or a log and
// never obeyed by it: its control characters made visible as \xHH (ESC is
// \x1b), as ls and git quote the names they print.
#pragma once

#include <string>
#include <string_view>

namespace almanac {

/// Appends `byte` as \xHH, two lower-case hex digits.
void appendVisibleByte(std::string& out, unsigned char byte);

/// `text` with every control character made visible, each of its bytes as
/// \xHH: bytes 0 to 31 but the tab, 127, and the C1 controls 128 to 159, as
/// bytes of their own and as UTF-8. Every other byte, UTF-8 and code page
/// 437 alike, stays.
std::string visibleText(std::string_view text);

/// The same for text of several lines: each line's end (LF) stays.
std::string visibleLines(std::string_view text);

}  // namespace almanac
