/*
 * Checks the three answers showDate() can give: a date with its weekday, a reason why a
 * well-formed date is no day, or neither for text in another form. The forms are month/day, which
 * takes its year from today's date, and month-day-year or year-month-day with dashes.
 */
#include "show/show_date.h"

#include <gtest/gtest.h>

namespace almanac {
namespace {

const LocalDate kToday{1994, 12, 24, 6};

// With a slash, one or two digits will do. The year stays 1994 even for 7/4, which is already past
// on 24 December. Weekdays count from Sunday as 0.
TEST(ShowDate, TakesItsFormsAndComputesTheWeekday) {
  struct Case {
    const char* text;
    LocalDate date;
  };
  for (const Case& c : {
           Case{"07/04", LocalDate{1994, 7, 4, 1}},
           Case{"7/4", LocalDate{1994, 7, 4, 1}},
           Case{"07/4", LocalDate{1994, 7, 4, 1}},
           Case{"7/04", LocalDate{1994, 7, 4, 1}},
           Case{"12/31", LocalDate{1994, 12, 31, 6}},
           Case{"1/1", LocalDate{1994, 1, 1, 6}},
           Case{"07-05-1994", LocalDate{1994, 7, 5, 2}},
           Case{"2000-02-29", LocalDate{2000, 2, 29, 2}},
           Case{"01-01-2000", LocalDate{2000, 1, 1, 6}},
           Case{"2026-12-24", LocalDate{2026, 12, 24, 4}},
           Case{"1900-03-01", LocalDate{1900, 3, 1, 4}},
       }) {
    AskedDate asked = showDate(c.text, kToday);
    // Must be an ASSERT, as the lines below read through the optional.
    ASSERT_TRUE(asked.date) << c.text << ": " << asked.noSuchDay;
    EXPECT_EQ(asked.date->year, c.date.year) << c.text;
    EXPECT_EQ(asked.date->month, c.date.month) << c.text;
    EXPECT_EQ(asked.date->day, c.date.day) << c.text;
    EXPECT_EQ(asked.date->weekday, c.date.weekday) << c.text;
    EXPECT_EQ(asked.noSuchDay, "") << c.text;
  }
}

// Century years not divisible by 400 are no leap years, so after 2097 the next February 29 falls
// in 2104, not 2100.
TEST(ShowDate, SaysWhyADateOfItsFormsIsNoDay) {
  struct Case {
    const char* text;
    const char* why;
  };
  for (const Case& c : {
           Case{"02/29", "1994 has no February 29; the next year that has one is 1996"},
           Case{"2/29", "1994 has no February 29; the next year that has one is 1996"},
           Case{"1900-02-29", "1900 has no February 29; the next year that has one is 1904"},
           Case{"02-29-2100", "2100 has no February 29; the next year that has one is 2104"},
           Case{"2097-02-29", "2097 has no February 29; the next year that has one is 2104"},
           Case{"02/30", "February has no day 30"},
           Case{"04/31", "April has no day 31"},
           Case{"4/0", "April has no day 0"},
           Case{"13/01", "there is no month 13"},
           Case{"00/10", "there is no month 0"},
           Case{"0000-07-04", "there is no year 0"},
       }) {
    AskedDate asked = showDate(c.text, kToday);
    EXPECT_FALSE(asked.date) << c.text;
    EXPECT_EQ(asked.noSuchDay, c.why) << c.text;
  }
}

// The empty reason is what tells such text from an impossible date. Dashed forms need two-digit
// months and days and a year.
TEST(ShowDate, NamesNoDateForAnyOtherText) {
  for (const char* text : {"007/04", "7/", "/4", "7/4/", "07/04/1994", "1994/07/04", "7-4", "07-04", "7-4-1994",
                           "1994-7-4", "+7/4", " 7/4", "7/4 ", "a/b", ""}) {
    AskedDate asked = showDate(text, kToday);
    EXPECT_FALSE(asked.date) << text;
    EXPECT_EQ(asked.noSuchDay, "") << text;
  }
}

}  // namespace
}  // namespace almanac
