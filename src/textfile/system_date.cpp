#include "textfile/system_date.h"

#include <cstdio>

namespace almanac {

std::string systemDateText(Host& host) { return dateTextOf(host.today()); }

std::string dateTextOf(const LocalDate& today) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", today.month % 100, today.day % 100, today.year % 10000);
  return text;
}

}  // namespace almanac
