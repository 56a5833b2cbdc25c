/*
 * Converts code page 437 text byte by byte, leaving control bytes out. Appending goes through a
 * small local buffer that putXmlCharacter fills, and counting skips the same control bytes.
 */
#include "fxcomp/xml_text.h"

#include <algorithm>

#include "textfile/cp437.h"

namespace almanac::fxcomp {
namespace {

// The buffer size is set by the longest entity, so a UTF-8 sequence must fit in it too.
static_assert(kLongestUtf8 <= kLongestXmlCharacter);

/// The entity of a character that XML text may not hold as it is; empty
/// for any other.
std::string_view markupEntity(unsigned char byte) {
  switch (byte) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    default: return {};
  }
}

}  // namespace

std::size_t shownCharacters(std::string_view cp437) {
  std::size_t count = 0;
  for (char c : cp437)
    if (!isControl(static_cast<unsigned char>(c))) ++count;
  return count;
}

char* putXmlCharacter(char* out, unsigned char byte) {
  if (isControl(byte)) return out;
  if (byte >= 128) return putUtf8(out, cp437Character(byte));
  std::string_view entity = markupEntity(byte);
  if (entity.empty()) {
    *out = static_cast<char>(byte);
    return out + 1;
  }
  return std::copy(entity.begin(), entity.end(), out);
}

void appendXmlText(std::string& out, std::string_view cp437) {
  for (char c : cp437) {
    char bytes[kLongestXmlCharacter];
    // For a control byte the returned end equals `bytes`, so the empty range appends nothing.
    out.append(bytes, putXmlCharacter(bytes, static_cast<unsigned char>(c)));
  }
}

}  // namespace almanac::fxcomp
