#include "almanac-import/cp437.h"

#include <iconv.h>

#include <optional>

#include "almanac-import/ascii_form.h"
#include "almanac-import/utf8.h"

namespace almanac::importer {
namespace {

/// One character at a time from UTF-32 into code page 437.
class Cp437Converter {
 public:
  Cp437Converter() : converter_(iconv_open("CP437", "UTF-32LE")) {}
  ~Cp437Converter() {
    if (usable()) iconv_close(converter_);
  }
  Cp437Converter(const Cp437Converter&) = delete;
  Cp437Converter& operator=(const Cp437Converter&) = delete;

  /// The code page's byte for `codePoint`, if it has one.
  std::optional<char> byteFor(char32_t codePoint) {
    if (!usable()) return std::nullopt;
    char in[4], out[4];
    for (int i = 0; i < 4; ++i) in[i] = static_cast<char>((codePoint >> (8 * i)) & 0xFF);
    char* inPointer = in;
    char* outPointer = out;
    std::size_t inLeft = sizeof in, outLeft = sizeof out;
    if (iconv(converter_, &inPointer, &inLeft, &outPointer, &outLeft) == static_cast<std::size_t>(-1) ||
        outPointer != out + 1)
      return std::nullopt;
    return out[0];
  }

 private:
  bool usable() const { return converter_ != reinterpret_cast<iconv_t>(-1); }

  iconv_t converter_;
};

bool isControl(char32_t codePoint) { return codePoint < 0x20 || codePoint == 0x7F; }

}  // namespace

std::string toCp437(std::string_view utf8) {
  Cp437Converter converter;
  std::string text;
  for (std::size_t position = 0; position < utf8.size();) {
    char32_t codePoint = nextCodePoint(utf8, position);
    if (isControl(codePoint)) {
      text += ' ';
    } else if (codePoint < 0x80) {
      text += static_cast<char>(codePoint);
    } else if (std::optional<char> byte = converter.byteFor(codePoint)) {
      text += *byte;
    } else {
      text += asciiFormOf(codePoint);
    }
  }
  return text;
}

}  // namespace almanac::importer
