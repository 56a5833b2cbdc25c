#include "almanac-import/cp437.h"

#include <optional>

#include "almanac-import/ascii_form.h"
#include "almanac-import/utf8.h"
#include "textfile/cp437.h"

namespace almanac::importer {

std::string toCp437(std::string_view utf8) {
  std::string text;
  for (std::size_t position = 0; position < utf8.size();) {
    char32_t codePoint = nextCodePoint(utf8, position);
    if (isControl(codePoint)) {
      text += ' ';
    } else if (std::optional<char> byte = cp437Byte(codePoint)) {
      text += *byte;
    } else {
      text += asciiFormOf(codePoint);
    }
  }
  return text;
}

}  // namespace almanac::importer
