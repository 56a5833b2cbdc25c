// The operator's language, as the locale of the environment names it: the
// calendar files the importer takes first, and the language a board's
// entries are marked with on its web page.
#pragma once

#include <string>
#include <string_view>

namespace almanac {

/// The locale of the operator's messages: LC_ALL, else LC_MESSAGES, else
/// LANG, the first that is set and not empty; empty when none is.
std::string environmentLocale();

/// The language of a locale name, "ru" for "ru_RU.UTF-8"; empty for a name
/// without one ("UTF-8", "C").
std::string languageOfLocale(std::string_view locale);

}  // namespace almanac
