#include "almanac-import/cp437.h"

#include <optional>

#include "almanac-import/ascii_form.h"
#include "almanac-import/utf8.h"
#include "textfile/cp437.h"

namespace almanac::importer {
namespace {

constexpr std::string_view kNoForm = "?";

/// Gives `put` the form of each character of `utf8`, and whether it is the
/// question mark that stands for a character without one.
template <typename Put>
void convert(std::string_view utf8, Put put) {
  for (std::size_t position = 0; position < utf8.size();) {
    char32_t codePoint = nextCodePoint(utf8, position);
    if (isControl(codePoint)) {
      put(" ", false);
    } else if (std::optional<char> byte = cp437Byte(codePoint)) {
      put(std::string_view(&*byte, 1), false);
    } else {
      std::string form = asciiFormOf(codePoint);
      put(form, form == kNoForm);
    }
  }
}

}  // namespace

std::string toCp437(std::string_view utf8) {
  std::string text;
  convert(utf8, [&](std::string_view form, bool) { text += form; });
  return text;
}

std::size_t charactersLacking(std::string_view utf8) {
  std::size_t lacking = 0;
  convert(utf8, [&](std::string_view, bool lacks) { lacking += lacks; });
  return lacking;
}

}  // namespace almanac::importer
