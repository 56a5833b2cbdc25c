#include "check/text_checks.h"

#include "textfile/system_date.h"
#include "textfile/utf8.h"

namespace almanac {
namespace {

unsigned char byteAt(std::string_view text, std::size_t i) { return static_cast<unsigned char>(text[i]); }

}  // namespace

std::optional<Utf8Sequence> firstUtf8Sequence(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::size_t length = utf8SequenceLength(byteAt(text, i));
    if (length == 0 || i + length > text.size()) continue;
    bool whole = true;
    for (std::size_t k = 1; k < length; ++k) whole = whole && isUtf8Continuation(byteAt(text, i + k));
    if (whole) return Utf8Sequence{i, length};
  }
  return std::nullopt;
}

std::string hexBytes(std::string_view bytes) {
  constexpr const char* kDigits = "0123456789ABCDEF";
  std::string hex;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0) hex += ' ';
    hex += kDigits[byteAt(bytes, i) >> 4];
    hex += kDigits[byteAt(bytes, i) & 0xF];
  }
  return hex;
}

std::size_t screenColumns(std::string_view text) {
  constexpr unsigned char kEscape = 27;
  std::size_t columns = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned char c = byteAt(text, i);
    if (c == kEscape && i + 1 < text.size() && text[i + 1] == '[') {
      i += 2;
      while (i < text.size() && !((text[i] >= 'A' && text[i] <= 'Z') || (text[i] >= 'a' && text[i] <= 'z'))) ++i;
    } else if (c >= 32) {
      ++columns;
    }
  }
  return columns;
}

std::string monthDayText(int month, int day) {
  std::string text = dateTextOf({2000, month, day, 0}).substr(0, 5);
  text[2] = '/';
  return text;
}

std::string groupedNumber(std::size_t number) {
  std::string digits = std::to_string(number);
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
}

std::string counted(std::size_t count, std::string_view noun) {
  return groupedNumber(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

}  // namespace almanac
