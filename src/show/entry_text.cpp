/*
 * Reduces screen text to words in two passes: the first drops what a terminal would not print, the
 * second takes that result and drops decoration.
 */
#include "show/entry_text.h"

#include "show/screen_grid.h"
#include "textfile/cp437.h"

namespace almanac {
namespace {

std::string trimmed(std::string text) {
  // For a text of blanks the search gives npos and this erases everything; the next line then
  // erases from 0, npos plus one, which is harmless.
  text.erase(0, text.find_first_not_of(' '));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

/// Whether the byte at `at` belongs to a run of two asterisks or more.
bool inAsteriskRun(std::string_view text, std::size_t at) {
  if (text[at] != '*') return false;
  return (at > 0 && text[at - 1] == '*') || (at + 1 < text.size() && text[at + 1] == '*');
}

}  // namespace

std::string printedText(std::string_view bytes) {
  std::string printed;
  for (std::size_t i = 0; i < bytes.size();) {
    unsigned char byte = static_cast<unsigned char>(bytes[i]);
    if (byte == 0x1b) {
      i += controlSequenceLength(bytes.substr(i));
      continue;
    }
    // A tab is below 32, so the next test adds nothing more for it.
    if (byte == '\t') printed += ' ';
    if (byte >= 32 && byte != 127) printed += static_cast<char>(byte);
    ++i;
  }
  return trimmed(std::move(printed));
}

std::string spokenText(std::string_view printed) {
  std::string spoken;
  for (std::size_t i = 0; i < printed.size(); ++i) {
    // "A***B" is read as "A B", while a lone asterisk, as in "2 * 3", stays.
    bool decoration = isLineOrBlock(static_cast<unsigned char>(printed[i])) || inAsteriskRun(printed, i);
    char c = decoration ? ' ' : printed[i];
    // A blank is added only after another character, so runs shrink to one and none leads.
    if (c != ' ' || (!spoken.empty() && spoken.back() != ' ')) spoken += c;
  }
  return trimmed(std::move(spoken));
}

}  // namespace almanac
