/*
 * Builds the ranked list of calendar inputs for a directory and a locale. A locale of another
 * language than English is looked up in a fixed table, by its full name first and then by its
 * language alone, and the first row with an existing file wins. systemCalendars then sets these
 * files ahead of the general ones of the same category. Only the language files are tested for
 * existence; the general paths go into the list untested.
 */
#include "almanac-import/system_calendars.h"

#include <array>
#include <filesystem>
#include <string_view>

#include "almanac-import/month_names.h"

namespace almanac::importer {
namespace {

/// A directory of calendars in one language and the files of it that a
/// board takes, each kind ranked.
struct LanguageDirectory {
  std::string_view name;  // "de_DE"
  // Places a row leaves out stay empty, and addExisting passes over them. The longest row sets
  // each size: ru_RU fills all five here, de_DE all four below.
  std::array<std::string_view, 5> celebrations;
  std::array<std::string_view, 4> events;
};

/// In the order in which a language alone picks one ("de" takes de_DE).
constexpr std::array<LanguageDirectory, 8> kLanguageDirectories{{
    {"de_DE", {"calendar.feiertag", "calendar.kirche"},
     {"calendar.geschichte", "calendar.literatur", "calendar.musik", "calendar.wissenschaft"}},
    {"de_AT", {"calendar.feiertag"}, {}},
    {"fr_FR", {"calendar.jferies", "calendar.fetes"}, {}},
    {"hr_HR", {"calendar.praznici"}, {}},
    {"hu_HU", {"calendar.unnepek", "calendar.nevnapok"}, {}},
    {"pt_BR", {"calendar.holidays", "calendar.mcommemorative", "calendar.commemorative"}, {}},
    {"ru_RU",
     {"calendar.holiday", "calendar.orthodox", "calendar.military", "calendar.common", "calendar.pagan"}, {}},
    {"uk_UA", {"calendar.holiday", "calendar.orthodox", "calendar.misc"}, {}},
}};

/// The federal holidays of the United States that calendar.usholiday lacks,
/// ranked right after it: without it, the third Monday of January would
/// show the holiday of one state.
constexpr std::string_view kFederalHolidaysName = "almanac-import:federal-holidays";
constexpr std::string_view kFederalHolidays =
    "01/MonThird\tMartin Luther King Day (3rd Monday of January)\n"
    "06/19\tJuneteenth National Independence Day\n";

/// "de_DE" of "de_DE.UTF-8@euro".
std::string_view localeName(std::string_view locale) { return locale.substr(0, locale.find_first_of(".@")); }

// The names must be relative: joining an absolute one would drop the directory.
std::string pathIn(const std::string& directory, std::string_view name) {
  return (std::filesystem::path(directory) / name).string();
}

// N is deduced, so one function takes both array sizes. Files are appended in array order, which
// makes the order of the table their rank.
template <std::size_t N>
void addExisting(std::vector<InputFile>& inputs, Category category, const std::string& directory,
                 const std::array<std::string_view, N>& names, const FileExists& exists) {
  for (std::string_view name : names) {
    // An empty name would join to the directory's own path.
    if (name.empty()) continue;
    std::string path = pathIn(directory, name);
    if (exists(path)) inputs.push_back({category, path});
  }
}

/// The files of `language` in `directory`, nothing when it has none.
std::vector<InputFile> filesOf(const LanguageDirectory& language, const std::string& directory,
                               const FileExists& exists) {
  std::vector<InputFile> inputs;
  std::string own = pathIn(directory, language.name);
  // Celebrations go in before events here, but systemCalendars picks by category, so only the
  // order within a category matters.
  addExisting(inputs, Category::Celebration, own, language.celebrations, exists);
  addExisting(inputs, Category::Event, own, language.events, exists);
  return inputs;
}

/// The files of the directory that fits `locale` best.
std::vector<InputFile> languageFiles(const std::string& directory, std::string_view locale, const FileExists& exists) {
  // "de_AT.UTF-8" is compared as "de_AT". When that row has no file on this system, the search
  // goes on by language instead of giving up.
  std::string_view name = localeName(locale);
  for (const LanguageDirectory& language : kLanguageDirectories)
    if (language.name == name)
      if (std::vector<InputFile> inputs = filesOf(language, directory, exists); !inputs.empty()) return inputs;
  // The country no longer counts: "de_CH" has no row of its own and takes de_DE, or de_AT when no
  // file of de_DE exists.
  std::string wanted = languageOfLocale(locale);
  for (const LanguageDirectory& language : kLanguageDirectories)
    if (languageOfLocale(language.name) == wanted)
      if (std::vector<InputFile> inputs = filesOf(language, directory, exists); !inputs.empty()) return inputs;
  return {};
}

// "C" and "POSIX" name no language. "C.UTF-8" counts as well, because localeName cuts it at the
// dot.
bool isEnglishOrNone(std::string_view locale) {
  std::string_view name = localeName(locale);
  return locale.empty() || name == "C" || name == "POSIX" || languageOfLocale(name) == "en";
}

}  // namespace

bool regularFileExists(const std::string& path) {
  std::error_code error;
  // The overload with an error code gives false instead of throwing, so a path that cannot be
  // examined counts as missing.
  return std::filesystem::is_regular_file(path, error);
}

SystemCalendars systemCalendars(const std::string& directory, const std::string& locale, bool given,
                                const FileExists& exists) {
  SystemCalendars calendars;
  std::vector<InputFile> own = isEnglishOrNone(locale) ? std::vector<InputFile>{} : languageFiles(directory, locale, exists);
  // A locale that was not given explicitly falls back to the general files without a word. On a
  // problem the inputs stay empty.
  if (own.empty() && given && !isEnglishOrNone(locale)) {
    calendars.problem = "no calendar files for " + locale + " in " + directory;
    return calendars;
  }
  std::vector<InputFile>& inputs = calendars.inputs;
  // With all files of de_DE present the order becomes: birthday, geschichte, literatur, musik,
  // wissenschaft, history, feiertag, kirche, usholiday, the federal holidays, christian, holiday.
  inputs.push_back({Category::Birthday, pathIn(directory, "calendar.birthday")});
  for (const InputFile& input : own)
    if (input.category == Category::Event) inputs.push_back(input);
  inputs.push_back({Category::Event, pathIn(directory, "calendar.history")});
  for (const InputFile& input : own)
    if (input.category == Category::Celebration) inputs.push_back(input);
  inputs.push_back({Category::Celebration, pathIn(directory, "calendar.usholiday")});
  // This input brings its text along; its name is no path in the directory.
  inputs.push_back({Category::Celebration, std::string(kFederalHolidaysName), kFederalHolidays});
  inputs.push_back({Category::Celebration, pathIn(directory, "calendar.christian")});
  // Not the calendar.holiday of ru_RU, uk_UA or pt_BR, which lies in the language's own directory.
  inputs.push_back({Category::Celebration, pathIn(directory, "calendar.holiday")});
  return calendars;
}

}  // namespace almanac::importer
