/*
 * Checks buildEntryKeys row by row: the month and day make four keys, and the weekday passed
 * beside the date, not the one inside it, ends the last.
 */
#include "config/entry_keys.h"

#include <gtest/gtest.h>

#include "textfile/system_date.h"

namespace almanac {
namespace {

struct Case {
  LocalDate date;  // its weekday is not the key's
  // From 0 to 6 it becomes the last digit, as 0 gives C07040 for 4 July; -1, 7 and 10 leave that
  // key empty.
  std::int16_t weekday;
  const char* birthday;
  const char* event;
  // The blank stands where the weekday key has its digit, so both are six characters long.
  const char* celebration;
  const char* weekdayCelebration;
};

TEST(BuildEntryKeys, MakesTheKeysOfTheDateAndTheWeekday) {
  const Case cases[] = {
      {{1994, 7, 4, 1}, 1, "B0704", "E0704", "C0704 ", "C07041"},
      {{1994, 7, 4, 1}, 0, "B0704", "E0704", "C0704 ", "C07040"},
      {{1994, 7, 4, 1}, 6, "B0704", "E0704", "C0704 ", "C07046"},
      {{1994, 7, 4, 1}, 7, "B0704", "E0704", "C0704 ", ""},
      {{1994, 7, 4, 1}, -1, "B0704", "E0704", "C0704 ", ""},
      {{1994, 7, 4, 1}, 10, "B0704", "E0704", "C0704 ", ""},
      {{2000, 1, 1, 6}, 6, "B0101", "E0101", "C0101 ", "C01016"},
      {{1999, 12, 31, 5}, 5, "B1231", "E1231", "C1231 ", "C12315"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(dateTextOf(c.date) + " weekday " + std::to_string(c.weekday));
    EntryKeys keys = buildEntryKeys(c.date, c.weekday);
    EXPECT_EQ(keys.birthdayKey, c.birthday);
    EXPECT_EQ(keys.eventKey, c.event);
    EXPECT_EQ(keys.celebrationKey, c.celebration);
    EXPECT_EQ(keys.weekdayCelebrationKey, c.weekdayCelebration);
  }
}

}  // namespace
}  // namespace almanac
