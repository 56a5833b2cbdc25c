#include "show/show_date.h"

#include <gtest/gtest.h>

namespace almanac {
namespace {

TEST(ShowDate, TakesThreeFormsAndComputesTheWeekday) {
  const LocalDate today{1994, 12, 24, 6};
  struct Case {
    const char* text;
    std::optional<LocalDate> date;
  };
  for (const Case& c : {
           Case{"07/04", LocalDate{1994, 7, 4, 1}},
           Case{"07-05-1994", LocalDate{1994, 7, 5, 2}},
           Case{"2000-02-29", LocalDate{2000, 2, 29, 2}},
           Case{"01-01-2000", LocalDate{2000, 1, 1, 6}},
           Case{"2026-12-24", LocalDate{2026, 12, 24, 4}},
           Case{"1900-03-01", LocalDate{1900, 3, 1, 4}},
           Case{"02/29", std::nullopt},  // 1994 is no leap year
           Case{"1900-02-29", std::nullopt},
           Case{"04/31", std::nullopt},
           Case{"13/01", std::nullopt},
           Case{"00/10", std::nullopt},
           Case{"7/4", std::nullopt},
           Case{"07/04/1994", std::nullopt},
           Case{"1994/07/04", std::nullopt},
           Case{"07-04", std::nullopt},
           Case{"", std::nullopt},
       }) {
    std::optional<LocalDate> date = showDate(c.text, today);
    ASSERT_EQ(date.has_value(), c.date.has_value()) << c.text;
    if (!date) continue;
    EXPECT_EQ(date->year, c.date->year) << c.text;
    EXPECT_EQ(date->month, c.date->month) << c.text;
    EXPECT_EQ(date->day, c.date->day) << c.text;
    EXPECT_EQ(date->weekday, c.date->weekday) << c.text;
  }
}

}  // namespace
}  // namespace almanac
