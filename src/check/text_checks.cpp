#include "check/text_checks.h"

#include "textfile/system_date.h"
#include "textfile/utf8.h"

namespace almanac {
namespace {

unsigned char byteAt(std::string_view text, std::size_t i) { return static_cast<unsigned char>(text[i]); }

/// The length of the well-formed UTF-8 sequence at `i`, 0 when there is
/// none: no overlong form, no surrogate, nothing beyond U+10FFFF.
std::size_t wholeSequenceAt(std::string_view text, std::size_t i) {
  unsigned char lead = byteAt(text, i);
  std::size_t length = utf8SequenceLength(lead);
  if (length == 0 || i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k)
    if (!isUtf8Continuation(byteAt(text, i + k))) return 0;
  unsigned char second = byteAt(text, i + 1);
  if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) || (lead == 0xF0 && second < 0x90) ||
      (lead == 0xF4 && second >= 0x90))
    return 0;
  return length;
}

bool isAsciiLetter(std::string_view text, std::size_t i) {
  if (i >= text.size()) return false;
  unsigned char lower = byteAt(text, i) | 0x20;
  return lower >= 'a' && lower <= 'z';
}

/// Two bytes that code page 437 shows as box or block pieces (B0 to DF),
/// with no letter on either side.
bool boxPiecesApart(std::string_view text, std::size_t at, std::size_t length) {
  constexpr unsigned char kFirstBoxPiece = 0xB0;
  if (length != 2 || byteAt(text, at + 1) < kFirstBoxPiece) return false;
  return !(at > 0 && isAsciiLetter(text, at - 1)) && !isAsciiLetter(text, at + 2);
}

}  // namespace

std::optional<Utf8Sequence> utf8Reading(std::string_view text) {
  std::optional<Utf8Sequence> first;
  bool telling = false;  // a sequence that box art would not hold
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (byteAt(text, i) < 0x80) continue;
    std::size_t length = wholeSequenceAt(text, i);
    if (length == 0) return std::nullopt;
    if (!first) first = Utf8Sequence{i, length};
    telling = telling || !boxPiecesApart(text, i, length);
    i += length - 1;
  }
  return telling ? first : std::nullopt;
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
