// Month names in the languages of calendar files.
#pragma once

#include <string>
#include <string_view>

#include "host/locale_language.h"

namespace almanac::importer {

/// `word` in lower case: ASCII, Latin-1 letters and Cyrillic, in UTF-8.
std::string lowerCaseUtf8(std::string_view word);

/// 1 to 12 for a lower-case month name or abbreviation of English or of
/// `language` ("ru", "uk", "de", "fr", "nl", "hr", "hu", "pt"); a dot
/// after an abbreviation is allowed. 0 for any other word.
int monthNamed(std::string_view word, std::string_view language);

}  // namespace almanac::importer
