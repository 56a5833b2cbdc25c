/*
 * Turns a month's name into its number by looking it up in fixed tables. The tables hold
 * lower-case UTF-8 and are compared byte for byte, so a word has to go through lowerCaseUtf8
 * before monthNamed can find it. English is tried first whatever the language, then the one row of
 * the language asked for.
 */
#include "almanac-import/month_names.h"

#include <array>
#include <cctype>

namespace almanac::importer {
namespace {

struct Language {
  std::string_view code;
  /// Each month's names, blank-separated, January first.
  std::array<std::string_view, 12> names;
};

// English names may be cut to their first three letters or more; the other
// languages list their abbreviations as their calendar files write them.
constexpr std::array<std::string_view, 12> kEnglish{"january", "february", "march",     "april",   "may",      "june",
                                                    "july",    "august",   "september", "october", "november", "december"};

// The place of a string in its row is the month, so each row must keep its twelve in order. Names
// are parted by exactly one blank, as listed() expects. The rows cannot be merged: "листопад" is
// November in the "uk" row, "listopad" October in the "hr" row.
constexpr Language kLanguages[] = {
    {"ru",
     {"январь января янв", "февраль февраля фев февр", "март марта мар", "апрель апреля апр", "май мая",
      "июнь июня июн", "июль июля июл", "август августа авг", "сентябрь сентября сен сент",
      "октябрь октября окт", "ноябрь ноября ноя нояб", "декабрь декабря дек"}},
    {"uk",
     {"січень січня січ", "лютий лютого лют", "березень березня бер", "квітень квітня кві квіт",
      "травень травня тра трав", "червень червня чер черв", "липень липня лип", "серпень серпня сер серп",
      "вересень вересня вер", "жовтень жовтня жов жовт", "листопад листопада лис лист", "грудень грудня гру груд"}},
    {"de",
     {"januar jänner jan jän", "februar feber feb", "märz mär mrz", "april apr", "mai", "juni jun", "juli jul",
      "august aug", "september sep sept", "oktober okt", "november nov", "dezember dez"}},
    {"fr",
     {"janvier janv", "février févr fév", "mars", "avril avr", "mai", "juin", "juillet juil", "août",
      "septembre sept", "octobre oct", "novembre nov", "décembre déc"}},
    {"nl",
     {"januari jan", "februari feb", "maart mrt mar", "april apr", "mei", "juni jun", "juli jul",
      "augustus aug", "september sep sept", "oktober okt", "november nov", "december dec"}},
    {"hr",
     {"siječanj siječnja sij", "veljača veljače velj", "ožujak ožujka ožu", "travanj travnja tra",
      "svibanj svibnja svi", "lipanj lipnja lip", "srpanj srpnja srp", "kolovoz kolovoza kol", "rujan rujna ruj",
      "listopad listopada lis", "studeni studenoga stu", "prosinac prosinca pro"}},
    {"hu",
     {"január jan", "február febr feb", "március márc már", "április ápr", "május máj", "június jún",
      "július júl", "augusztus aug", "szeptember szept szep", "október okt", "november nov", "december dec"}},
    {"pt",
     {"janeiro jan", "fevereiro fev", "março mar", "abril abr", "maio mai", "junho jun", "julho jul",
      "agosto ago", "setembro set", "outubro out", "novembro nov", "dezembro dez"}},
};

// Matches whole names only: "янв" is found because it is listed, while "янва" is not.
bool listed(std::string_view names, std::string_view word) {
  while (!names.empty()) {
    std::size_t blank = names.find(' ');
    if (names.substr(0, blank) == word) return true;
    // The last name has no blank after it; removing all that is left ends the loop.
    names.remove_prefix(blank == std::string_view::npos ? names.size() : blank + 1);
  }
  return false;
}

int monthIn(const Language& language, std::string_view word) {
  for (std::size_t i = 0; i < language.names.size(); ++i)
    if (listed(language.names[i], word)) return static_cast<int>(i) + 1;
  return 0;
}

int englishMonth(std::string_view word) {
  // Three letters are the fewest that tell the months apart: "ma" would fit both March and May. So
  // "sept" gives 9, and "ju" gives 0.
  for (std::size_t i = 0; i < kEnglish.size() && word.size() >= 3; ++i)
    if (kEnglish[i].starts_with(word)) return static_cast<int>(i) + 1;
  return 0;
}

}  // namespace

// Each change swaps bytes one for one, so the length stays the same and the string can be
// rewritten in place. Characters outside the ranges below are left as they are.
std::string lowerCaseUtf8(std::string_view word) {
  std::string lower(word);
  for (std::size_t i = 0; i < lower.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(lower[i]);
    // 0 at the end of the word fits none of the ranges, so a cut-off character is not changed.
    unsigned char next = i + 1 < lower.size() ? static_cast<unsigned char>(lower[i + 1]) : 0;
    if (c < 0x80) {
      lower[i] = static_cast<char>(std::tolower(c));
    } else if (c == 0xC3 && next >= 0x80 && next <= 0x9E && next != 0x97) {  // Latin-1 capitals
      // É, C3 89, becomes é, C3 A9. 97 is left out because it is the multiplication sign, which
      // would turn into the division sign. The ++i here and below steps over the second byte.
      lower[++i] = static_cast<char>(next + 0x20);
    } else if (c == 0xD0 && next >= 0x90 && next <= 0x9F) {  // Cyrillic А to П
      // А, D0 90, becomes а, D0 B0: the first byte stays.
      lower[++i] = static_cast<char>(next + 0x20);
    } else if (c == 0xD0 && next >= 0xA0 && next <= 0xAF) {  // Cyrillic Р to Я
      // The small letters from р on lie under the next first byte: Р, D0 A0, becomes р, D1 80.
      lower[i] = static_cast<char>(0xD1);
      lower[++i] = static_cast<char>(next - 0x20);
    } else if (c == 0xD0 && next >= 0x80 && next <= 0x8F) {  // Ё, Є, І, Ї and kin
      // Ё, D0 81, becomes ё, D1 91.
      lower[i] = static_cast<char>(0xD1);
      lower[++i] = static_cast<char>(next + 0x10);
    }
  }
  return lower;
}

int monthNamed(std::string_view word, std::string_view language) {
  // One dot is taken off before either lookup, so "sept." is looked up as "sept".
  if (word.ends_with('.')) word.remove_suffix(1);
  if (int month = englishMonth(word)) return month;
  for (const Language& known : kLanguages)
    if (known.code == language) return monthIn(known, word);
  return 0;
}

}  // namespace almanac::importer
