/*
 * Finds the locale for messages in the environment and cuts the language code out of a locale
 * name.
 */
#include "host/locale_language.h"

#include <cctype>
#include <cstdlib>

namespace almanac {

std::string environmentLocale() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(variable); value && *value) return value;
  return "";
}

std::string languageOfLocale(std::string_view locale) {
  std::size_t end = locale.find_first_of("_.@");
  std::string_view name = locale.substr(0, end);
  // "ru" alone passes, "C" is too short, and "de@euro" yields nothing because its first separator
  // is not an underscore.
  if (name.size() < 2 || name.size() > 3 || (end != std::string_view::npos && locale[end] != '_')) return "";
  std::string language;
  for (char c : name) {
    if (!std::isalpha(static_cast<unsigned char>(c))) return "";
    language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return language;
}

}  // namespace almanac
