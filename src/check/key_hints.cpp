/*
 * Explains a line without a valid key by testing it from the left and naming the first thing
 * amiss. The order matters, since each test relies on those before it.
 */
#include "check/key_hints.h"

#include "textfile/month_line.h"
#include "textfile/month_table.h"

namespace almanac {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool hasDigitsFrom(std::string_view line, std::size_t at, std::size_t count) {
  if (line.size() < at + count) return false;
  for (std::size_t i = at; i < at + count; ++i)
    if (!isDigit(line[i])) return false;
  return true;
}

// Both places must already be known to hold digits; hasDigitsFrom sees to that and to the length.
int twoDigits(std::string_view line, std::size_t at) { return (line[at] - '0') * 10 + (line[at + 1] - '0'); }

std::string part(std::string_view line, std::size_t at, std::size_t count) {
  return std::string(line.substr(at, count));
}

}  // namespace

// The line must not be empty, as its first character is read at once.
std::string keyHint(std::string_view line, int month) {
  char letter = line[0];
  bool dated = hasDigitsFrom(line, kMonthDigitsAt, 4);
  if (dated && (letter == 'b' || letter == 'e' || letter == 'c'))
    return "lower-case category letter '" + std::string(1, letter) + "'";
  if (!dated || (letter != 'B' && letter != 'E' && letter != 'C')) return "no entry key (B, E or C and MMDD)";
  if (twoDigits(line, kMonthDigitsAt) != month)
    return "key for month " + part(line, kMonthDigitsAt, 2) + ", not this file's month";
  int day = twoDigits(line, kDayDigitsAt);
  // In July "B0732" passes the letter and month tests and stops here with day 32.
  if (day < 1 || day > longestMonth(month)) return "day " + part(line, kDayDigitsAt, 2) + " does not exist in this month";
  // Letter, month and day are right by now, which leaves character 7, either absent or wrong.
  if (line.size() <= kWeekdayDigitAt) return "celebration without character 7 (a blank, or a weekday digit 0 to 6)";
  return "celebration with '" + part(line, kWeekdayDigitAt, 1) +
         "' at character 7 (a blank, or a weekday digit 0 to 6)";
}

}  // namespace almanac
