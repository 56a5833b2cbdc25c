/*
 * Formats dates as digit texts padded with zeros; the remainders keep each number within its
 * field, so the small buffers hold the text and its closing zero.
 */
#include "textfile/system_date.h"

#include <cstdio>

namespace almanac {

std::string dateTextOf(const LocalDate& today) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", today.month % 100, today.day % 100, today.year % 10000);
  return text;
}

std::string twoDigits(int number) {
  char text[4];
  std::snprintf(text, sizeof text, "%02d", number % 100);
  return text;
}

std::string monthDayDigits(const LocalDate& date) { return twoDigits(date.month) + twoDigits(date.day); }

}  // namespace almanac
