// Month names in the languages of calendar files.
#pragma once

#include <string>
#include <string_view>

namespace almanac::importer {

/// The language of a locale name, "ru" for "ru_RU.UTF-8"; empty for a name
/// without one ("UTF-8", "C").
std::string languageOfLocale(std::string_view locale);

/// `word` in lower case: ASCII, Latin-1 letters and Cyrillic, in UTF-8.
std::string lowerCaseUtf8(std::string_view word);

/// 1 to 12 for a lower-case month name or abbreviation of English or of
/// `language` ("ru", "uk", "de", "fr", "nl", "hr", "hu", "pt"); a dot
/// after an abbreviation is allowed. 0 for any other word.
int monthNamed(std::string_view word, std::string_view language);

}  // namespace almanac::importer
