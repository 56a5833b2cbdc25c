/*
 * Reads one code point at a time and takes the single byte where no sequence holds, so each call
 * moves forward.
 */
#include "almanac-import/utf8.h"

#include <optional>

#include "textfile/utf8.h"

namespace almanac::importer {
namespace {

// Plain char may be signed; without the cast, bytes from 0x80 up would turn negative.
unsigned char byteAt(std::string_view text, std::size_t i) { return static_cast<unsigned char>(text[i]); }

// Refuses overlong forms: two bytes that decode to 0x2F lie below kShortest[2], 0x80. The length
// must be at most 4.
bool wellFormed(char32_t codePoint, std::size_t length) {
  constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
  bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
  return codePoint >= kShortest[length] && codePoint <= 0x10FFFF && !surrogate;
}

/// The code point of the sequence of `length` bytes at `position`, or
/// nothing when it is not well formed.
std::optional<char32_t> sequenceAt(std::string_view text, std::size_t position, std::size_t length) {
  if (length == 0 || position + length > text.size()) return std::nullopt;
  char32_t codePoint = byteAt(text, position) & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    unsigned char next = byteAt(text, position + i);
    if (!isUtf8Continuation(next)) return std::nullopt;
    // E2 82 AC grows from 0x2 to 0x82 to 0x20AC.
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  if (!wellFormed(codePoint, length)) return std::nullopt;
  return codePoint;
}

}  // namespace

// The position must lie inside the text, as byteAt checks no bounds.
char32_t nextCodePoint(std::string_view text, std::size_t& position) {
  std::size_t length = utf8SequenceLength(byteAt(text, position));
  std::optional<char32_t> codePoint = sequenceAt(text, position, length);
  if (!codePoint) return byteAt(text, position++);
  position += length;
  return *codePoint;
}

}  // namespace almanac::importer
