/*
 * Turns the date field of a calendar line into a range of days in one month, with a weekday if the
 * date floats, or into the reason it gives none. calendarDateOf settles fields with a star first,
 * splits the others into lower-case words, turns away moving feasts and goes on by the number of
 * words. Two words are tried as two numbers, as a month name and a day, then as a month and a
 * weekday in either order. The helpers keep no state and mark a word that does not fit with 0 or
 * an empty optional.
 */
#include "almanac-import/calendar_date.h"

#include <array>
#include <cctype>
#include <cstdlib>

#include "almanac-import/month_names.h"
#include "textfile/month_table.h"

namespace almanac::importer {
namespace {

using DateOrReason = std::variant<CalendarDate, SkipReason>;

// The index is the weekday number of CalendarDate, so Sunday must stay first. The names are in
// lower case because wordsOf lowers each word before it is compared.
constexpr std::array<std::string_view, 7> kWeekdays{"sunday",   "monday", "tuesday", "wednesday",
                                                    "thursday", "friday", "saturday"};
constexpr std::array<std::string_view, 5> kOrdinals{"first", "second", "third", "fourth", "fifth"};
// Compared as beginnings of a word, so "easter+1" and "eastermonday" match too.
constexpr std::array<std::string_view, 9> kMovingFeasts{"easter",     "paskha",      "chinesenewyear",
                                                        "newmoon",    "fullmoon",    "marequinox",
                                                        "junsolstice", "sepequinox", "decsolstice"};
constexpr int kDaysInAWeek = 7;

// The last word is always the one being filled, and a separator opens a new one only if that word
// has text. Runs of separators thus count as one and leading ones as none: "11/ ThuFourth" gives
// "11" and "thufourth", and an empty field gives no words.
std::vector<std::string> wordsOf(std::string_view field) {
  std::vector<std::string> words(1);
  for (char c : field) {
    if (c == '/' || c == ' ' || c == '\t') {
      if (!words.back().empty()) words.emplace_back();
    } else {
      words.back() += c;
    }
  }
  if (words.back().empty()) words.pop_back();
  for (std::string& word : words) word = lowerCaseUtf8(word);
  return words;
}

/// 1 to 99 for a word of one or two digits, else 0.
int numberOf(std::string_view word) {
  // Two digits at most keep a year from passing as a day or month. "0" and "00" also end as 0, so
  // callers can take 0 to mean that there is no number.
  if (word.empty() || word.size() > 2) return 0;
  for (char c : word)
    if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
  return std::atoi(std::string(word).c_str());
}

/// "+2" or "-1", the whole of `text`.
std::optional<int> signedNumber(std::string_view text) {
  if (text.size() < 2 || (text[0] != '+' && text[0] != '-')) return std::nullopt;
  int number = numberOf(text.substr(1));
  if (number == 0) return std::nullopt;
  return text[0] == '-' ? -number : number;
}

int monthOf(std::string_view word, const DateWords& words) {
  int number = numberOf(word);
  if (number >= 1 && number <= 12) return number;
  return monthNamed(word, words.language);
}

int shortestMonth(int month) { return month == 2 ? 28 : longestMonth(month); }

bool isMovingFeast(const std::string& word, const DateWords& words) {
  for (std::string_view feast : kMovingFeasts)
    if (word.starts_with(feast)) return true;
  // An empty name must be passed over: every word starts with the empty string, and each date
  // would then count as a moving feast.
  for (const std::string& feast : words.movingFeasts)
    if (!feast.empty() && word.starts_with(feast)) return true;
  return false;
}

/// The weekday that `word` begins with, by its name or its first three
/// letters, and the length of that name.
std::optional<std::pair<int, std::size_t>> weekdayAtStart(std::string_view word) {
  // Full names are tried before short ones, else "thursdayfourth" would match "thu" and leave
  // "rsdayfourth", which is no ordinal. Nine is the length of "wednesday"; substr leaves shorter
  // names whole.
  for (std::size_t length : {std::size_t{9}, std::size_t{3}})
    for (std::size_t i = 0; i < kWeekdays.size(); ++i) {
      std::string_view name = kWeekdays[i].substr(0, length);
      if (word.starts_with(name)) return std::pair{static_cast<int>(i), name.size()};
    }
  return std::nullopt;
}

/// "ThuFourth", "MonLast", "LastSun", "Sun+2" (the second), "Sun-1" (the
/// last), "SatFirst-2" (two days before the first Saturday).
struct WeekdayOfMonth {
  int weekday;
  int ordinal;  // 1 the first ... 5 the fifth; -1 the last, -2 the one before
  int offset;   // days after it
};

// Cuts the ordinal it finds off the front of `rest`, so that the caller sees only what follows it;
// with no ordinal it returns 0 and leaves `rest` alone.
int ordinalAtStart(std::string_view& rest) {
  if (rest.starts_with("last")) return rest.remove_prefix(4), -1;
  for (std::size_t i = 0; i < kOrdinals.size(); ++i)
    if (rest.starts_with(kOrdinals[i])) return rest.remove_prefix(kOrdinals[i].size()), static_cast<int>(i) + 1;
  return 0;
}

// "satfirst-2" gives weekday 6, then ordinal 1 from "first", then offset -2. "lastsun" has its
// ordinal in front, so whatever follows the weekday is read as an offset.
std::optional<WeekdayOfMonth> weekdayOfMonth(std::string_view word) {
  bool lastBefore = word.starts_with("last");
  if (lastBefore) word.remove_prefix(4);
  std::optional<std::pair<int, std::size_t>> weekday = weekdayAtStart(word);
  if (!weekday) return std::nullopt;
  std::string_view rest = word.substr(weekday->second);
  WeekdayOfMonth date{weekday->first, lastBefore ? -1 : ordinalAtStart(rest), 0};
  // Without an ordinal word the signed number is the ordinal itself, not an offset: "sun+2" is the
  // second Sunday. A bare "sun" has neither and is refused.
  if (date.ordinal == 0) {
    std::optional<int> ordinal = signedNumber(rest);
    if (!ordinal || std::abs(*ordinal) > 5) return std::nullopt;
    date.ordinal = *ordinal;
    return date;
  }
  if (rest.empty()) return date;
  std::optional<int> offset = signedNumber(rest);
  if (!offset) return std::nullopt;
  date.offset = *offset;
  return date;
}

/// The days the weekday date can fall on in `month`. The last ones run to
/// the month's longest length: in February a last Monday is one of the
/// 22nd to the 29th.
DateOrReason daysOf(int month, const WeekdayOfMonth& date) {
  int first = 0, last = 0, weeks = std::abs(date.ordinal);
  if (date.ordinal > 0) {
    // The fourth weekday falls on 22 to 28; the fifth starts at 29 and is cut at the month's end.
    first = kDaysInAWeek * (weeks - 1) + 1;
    last = std::min(kDaysInAWeek * weeks, longestMonth(month));
  } else {
    // The earliest day counts back from the shortest month and the latest from the longest, so the
    // range covers leap years and others: the last Monday of February gives 28 - 7 + 1 = 22 to 29.
    first = shortestMonth(month) - kDaysInAWeek * weeks + 1;
    last = longestMonth(month) - kDaysInAWeek * (weeks - 1);
  }
  if (first > longestMonth(month)) return SkipReason::NoSuchDay;
  first += date.offset;
  last += date.offset;
  if (first < 1 || last > longestMonth(month)) return SkipReason::OutsideMonth;
  // An offset moves the weekday along with the days: the fourth Thursday +1 is a Friday from 23 to
  // 29. The remainder of a negative number is negative in C++, so 7 is added: Sunday -1 is -1,
  // then 6, Saturday.
  int weekday = ((date.weekday + date.offset) % kDaysInAWeek + kDaysInAWeek) % kDaysInAWeek;
  return CalendarDate{month, first, last, weekday};
}

DateOrReason dayOf(int month, int day) {
  if (month < 1 || month > 12) return SkipReason::NoDate;
  if (day < 1 || day > longestMonth(month)) return SkipReason::NoSuchDay;
  return CalendarDate{month, day, day, std::nullopt};
}

DateOrReason dateOfTwoWords(const std::string& a, const std::string& b, const DateWords& words) {
  int firstNumber = numberOf(a), secondNumber = numberOf(b);
  if (firstNumber && secondNumber)
    return firstNumber <= 12 ? dayOf(firstNumber, secondNumber) : dayOf(secondNumber, firstNumber);
  // monthOf accepts digits as well, which "11/ThuFourth" needs further down; the next two
  // conditions test the numbers too, so that only a month name pairs with a day.
  int firstMonth = monthOf(a, words), secondMonth = monthOf(b, words);
  if (firstMonth && !firstNumber && secondNumber) return dayOf(firstMonth, secondNumber);
  if (secondMonth && !secondNumber && firstNumber) return dayOf(secondMonth, firstNumber);
  std::optional<WeekdayOfMonth> weekday = weekdayOfMonth(b);
  if (firstMonth && weekday) return daysOf(firstMonth, *weekday);
  weekday = weekdayOfMonth(a);
  if (secondMonth && weekday) return daysOf(secondMonth, *weekday);
  return SkipReason::NoDate;
}

DateOrReason dateOfOneWord(const std::string& word, const DateWords& words) {
  std::optional<std::pair<int, std::size_t>> weekday = weekdayAtStart(word);
  // Only a bare weekday repeats every week; with anything after it, the word goes on to the checks
  // below.
  if (weekday && weekday->second == word.size()) return SkipReason::Repeats;
  if (!numberOf(word) && monthOf(word, words)) return SkipReason::NoDay;
  return SkipReason::NoDate;
}

}  // namespace

std::variant<CalendarDate, SkipReason> calendarDateOf(std::string_view field, const DateWords& words) {
  std::size_t star = field.find('*');
  if (star != std::string_view::npos) {
    // "12/15*" holds for one year; "*/15" and "15 *" for every month.
    bool markedYear = star > 0 && field[star - 1] != ' ' && field[star - 1] != '/' &&
                      field.find_first_not_of(" \t", star + 1) == std::string_view::npos;
    return markedYear ? SkipReason::OneYearOnly : SkipReason::Repeats;
  }
  std::vector<std::string> parts = wordsOf(field);
  // Looks at each word before the words are counted, so "Easter Monday" is reported as moving and
  // not as a weekday without a month.
  for (const std::string& part : parts)
    if (isMovingFeast(part, words)) return SkipReason::MovesByYear;
  if (parts.size() == 1) return dateOfOneWord(parts[0], words);
  if (parts.size() == 2) return dateOfTwoWords(parts[0], parts[1], words);
  return SkipReason::NoDate;
}

}  // namespace almanac::importer
