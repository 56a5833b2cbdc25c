#include "fxcomp/xml_text.h"

#include "textfile/cp437.h"

namespace almanac::fxcomp {
namespace {

void appendAscii(std::string& out, char c) {
  switch (c) {
    case '&': out += "&amp;"; break;
    case '<': out += "&lt;"; break;
    case '>': out += "&gt;"; break;
    case '"': out += "&quot;"; break;
    default: out += c;
  }
}

}  // namespace

std::size_t shownCharacters(std::string_view cp437) {
  std::size_t count = 0;
  for (char c : cp437)
    if (!isControl(static_cast<unsigned char>(c))) ++count;
  return count;
}

void appendXmlText(std::string& out, std::string_view cp437) {
  for (char c : cp437) {
    unsigned char byte = static_cast<unsigned char>(c);
    if (isControl(byte)) continue;
    if (byte < 128) {
      appendAscii(out, c);
    } else {
      appendUtf8(out, cp437Character(byte));
    }
  }
}

}  // namespace almanac::fxcomp
