// The host's clock and locale.
#pragma once

namespace almanac {

struct LocalDate {
  int year;   // four digits, 1994
  int month;  // 1 to 12
  int day;    // 1 to 31
  int weekday;  // 0 Sunday to 6 Saturday
};

class ClockAndLocale {
 public:
  virtual ~ClockAndLocale() = default;

  /// Today, from the local clock, asked afresh.
  virtual LocalDate today() = 0;
  /// Whether the locale's character set is UTF-8.
  virtual bool localeIsUtf8() = 0;
};

}  // namespace almanac
