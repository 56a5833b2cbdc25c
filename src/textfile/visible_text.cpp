#include "textfile/visible_text.h"

#include "textfile/utf8.h"

namespace almanac {
namespace {

/// A tab only moves the cursor to the next stop: calendar lines hold them.
bool isC0OrDelete(unsigned char byte) { return (byte < 0x20 && byte != '\t') || byte == 0x7F; }
bool isC1(unsigned char byte) { return byte >= 0x80 && byte <= 0x9F; }

/// How many bytes at the start of `text` are one whole UTF-8 sequence; 0
/// when they are none.
std::size_t utf8SequenceAt(std::string_view text) {
  std::size_t length = utf8SequenceLength(static_cast<unsigned char>(text[0]));
  if (length == 0 || length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i)
    if (!isUtf8Continuation(static_cast<unsigned char>(text[i]))) return 0;
  return length;
}

/// The UTF-8 form of a C1 control: C2 80 to C2 9F.
bool isUtf8C1(std::string_view sequence) {
  return sequence.size() == 2 && static_cast<unsigned char>(sequence[0]) == 0xC2 &&
         isC1(static_cast<unsigned char>(sequence[1]));
}

}  // namespace

void appendVisibleByte(std::string& out, unsigned char byte) {
  constexpr const char* kDigits = "0123456789abcdef";
  out += "\\x";
  out += kDigits[byte >> 4];
  out += kDigits[byte & 0x0F];
}

std::string visibleText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    unsigned char byte = static_cast<unsigned char>(text[0]);
    std::size_t length = byte < 0x80 ? 1 : utf8SequenceAt(text);
    std::string_view piece = text.substr(0, length == 0 ? 1 : length);
    if (isC0OrDelete(byte) || (length == 0 && isC1(byte)) || isUtf8C1(piece)) {
      for (char c : piece) appendVisibleByte(out, static_cast<unsigned char>(c));
    } else {
      out += piece;
    }
    text.remove_prefix(piece.size());
  }
  return out;
}

std::string visibleLines(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    out += visibleText(text.substr(0, end));
    if (end == std::string_view::npos) break;
    out += '\n';
    text.remove_prefix(end + 1);
  }
  return out;
}

}  // namespace almanac
