/*
 * Puts UTF-8 text into code page 437. Both public functions go through convert(), which picks a
 * form for each character and hands it to a callback: one joins the forms, the other counts how
 * they were chosen, so the text and its counts agree.
 */
#include "almanac-import/cp437.h"

#include <optional>

#include "almanac-import/ascii_form.h"
#include "almanac-import/utf8.h"
#include "textfile/cp437.h"

namespace almanac::importer {
namespace {

constexpr std::string_view kNoForm = "?";

/// How a character comes into the code page.
enum class Written { AsItIs, InAscii, AsQuestionMark, AsBlank };

/// Gives `put` the form of each character of `utf8`, and how it is written.
template <typename Put>
void convert(std::string_view utf8, Put put) {
  for (std::size_t position = 0; position < utf8.size();) {
    char32_t codePoint = nextCodePoint(utf8, position);
    // Tested before the code page, so a control character becomes a blank whatever byte
    // cp437Byte() might give for it.
    if (isControl(codePoint)) {
      put(" ", Written::AsBlank);
    } else if (std::optional<char> byte = cp437Byte(codePoint)) {
      put(std::string_view(&*byte, 1), Written::AsItIs);
    } else {
      std::string form = asciiFormOf(codePoint);
      put(form, form == kNoForm ? Written::AsQuestionMark : Written::InAscii);
    }
  }
}

}  // namespace

std::string toCp437(std::string_view utf8) {
  std::string text;
  convert(utf8, [&](std::string_view form, Written) { text += form; });
  return text;
}

Cp437Changes cp437Changes(std::string_view utf8) {
  Cp437Changes changes;
  convert(utf8, [&](std::string_view, Written written) {
    // Each comparison adds 0 or 1; characters written as they are add to no count.
    changes.asciiForms += written == Written::InAscii;
    changes.questionMarks += written == Written::AsQuestionMark;
    changes.blanks += written == Written::AsBlank;
  });
  return changes;
}

}  // namespace almanac::importer
