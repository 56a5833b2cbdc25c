#include "show/terminal_page.h"

#include "textfile/visible_text.h"

namespace almanac {
namespace {

constexpr char kEscape = '\x1b';

/// The length of the page sequence at the start of `text`, 0 when it holds
/// none: ESC [, parameters of digits and semicolons, a final byte of
/// colour, cursor moves and clears.
std::size_t pageSequenceAt(std::string_view text) {
  if (text.size() < 3 || text[0] != kEscape || text[1] != '[') return 0;
  std::size_t end = text.find_first_not_of("0123456789;", 2);
  if (end == std::string_view::npos) return 0;
  return std::string_view("mHfABCDJK").find(text[end]) == std::string_view::npos ? 0 : end + 1;
}

bool isControlByte(unsigned char byte) { return (byte < 0x20 && byte != '\r' && byte != '\n') || byte == 0x7F; }

}  // namespace

std::string terminalPage(std::string_view page) {
  std::string shown;
  shown.reserve(page.size());
  while (!page.empty()) {
    std::size_t sequence = pageSequenceAt(page);
    unsigned char byte = static_cast<unsigned char>(page[0]);
    if (sequence > 0) {
      shown += page.substr(0, sequence);
    } else if (isControlByte(byte)) {
      appendVisibleByte(shown, byte);
    } else {
      shown += page[0];
    }
    page.remove_prefix(sequence > 0 ? sequence : 1);
  }
  return shown;
}

}  // namespace almanac
