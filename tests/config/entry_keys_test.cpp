#include "config/entry_keys.h"

#include <gtest/gtest.h>

namespace almanac {
namespace {

struct Case {
  const char* dateText;
  std::int16_t weekday;
  const char* birthday;
  const char* event;
  const char* celebration;
  const char* weekdayCelebration;
};

TEST(BuildEntryKeys, MakesTheKeysOfTheDateAndTheWeekday) {
  const Case cases[] = {
      {"07-04-1994", 1, "B0704", "E0704", "C0704 ", "C07041"},
      {"07-04-1994", 0, "B0704", "E0704", "C0704 ", "C07040"},
      {"07-04-1994", 6, "B0704", "E0704", "C0704 ", "C07046"},
      {"07-04-1994", 7, "B0704", "E0704", "C0704 ", ""},
      {"07-04-1994", -1, "B0704", "E0704", "C0704 ", ""},
      {"07-04-1994", 10, "B0704", "E0704", "C0704 ", ""},
      {"01-01-2000", 6, "B0101", "E0101", "C0101 ", "C01016"},
      {"12-31-1999", 5, "B1231", "E1231", "C1231 ", "C12315"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.dateText) + " weekday " + std::to_string(c.weekday));
    EntryKeys keys = buildEntryKeys(c.dateText, c.weekday);
    EXPECT_EQ(keys.birthdayKey, c.birthday);
    EXPECT_EQ(keys.eventKey, c.event);
    EXPECT_EQ(keys.celebrationKey, c.celebration);
    EXPECT_EQ(keys.weekdayCelebrationKey, c.weekdayCelebration);
  }
}

}  // namespace
}  // namespace almanac
