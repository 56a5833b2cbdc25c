#include "almanac-import/calendar_date.h"

#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "textfile/month_table.h"

namespace almanac::importer {
namespace {

constexpr std::array<std::string_view, 12> kMonthNames{"january",   "february", "march",    "april",
                                                       "may",       "june",     "july",     "august",
                                                       "september", "october",  "november", "december"};

std::vector<std::string> wordsOf(std::string_view field) {
  std::vector<std::string> words(1);
  for (char c : field) {
    if (c == '/' || c == ' ' || c == '\t') {
      if (!words.back().empty()) words.emplace_back();
    } else {
      words.back() += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  if (words.back().empty()) words.pop_back();
  return words;
}

/// 1 to 99 for a word of one or two digits, else 0.
int numberOf(const std::string& word) {
  if (word.empty() || word.size() > 2) return 0;
  for (char c : word)
    if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
  return std::stoi(word);
}

/// 1 to 12 for a month's English name or its first three letters, a dot
/// after them allowed; else 0.
int monthOf(std::string word) {
  if (!word.empty() && word.back() == '.') word.pop_back();
  for (std::size_t i = 0; i < kMonthNames.size(); ++i)
    if (word == kMonthNames[i] || (word.size() == 3 && kMonthNames[i].substr(0, 3) == word))
      return static_cast<int>(i) + 1;
  return 0;
}

std::optional<MonthDay> validDate(int month, int day) {
  if (month < 1 || month > 12 || day < 1 || day > longestMonth(month))
    return std::nullopt;
  return MonthDay{month, day};
}

std::optional<MonthDay> numericDate(int first, int second) {
  if (first <= 12) return validDate(first, second);
  return validDate(second, first);
}

}  // namespace

std::optional<MonthDay> fixedDateOf(std::string_view field) {
  if (field.find('*') != std::string_view::npos) return std::nullopt;
  std::vector<std::string> words = wordsOf(field);
  if (words.size() != 2) return std::nullopt;
  int firstNumber = numberOf(words[0]), secondNumber = numberOf(words[1]);
  if (firstNumber && secondNumber) return numericDate(firstNumber, secondNumber);
  if (int month = monthOf(words[0]); month && secondNumber) return validDate(month, secondNumber);
  if (int month = monthOf(words[1]); month && firstNumber) return validDate(month, firstNumber);
  return std::nullopt;
}

}  // namespace almanac::importer
