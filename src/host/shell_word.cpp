/*
 * Quotes host paths for commands an operator may paste; an empty path becomes ''.
 */
#include "host/shell_word.h"

#include <cctype>
#include <cstring>

namespace almanac {

std::string shellWord(const std::string& path) {
  bool plain = !path.empty();
  for (char c : path) plain = plain && (std::isalnum(static_cast<unsigned char>(c)) || std::strchr("/._-+,:@", c));
  if (plain) return path;
  std::string word = "'";
  // it's becomes 'it'\''s': quote closed, escaped quote, quote reopened.
  for (char c : path) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return word + "'";
}

}  // namespace almanac
