#include "config/entry_keys.h"

#include "textfile/category.h"
#include "textfile/texts.h"

namespace almanac {

EntryKeys buildEntryKeys(const std::string& dateText, std::int16_t weekdayNumber) {
  std::string monthAndDay = joinTexts(leftText(dateText, 2), midText(dateText, 4, 2));
  EntryKeys keys;
  std::string celebration = entryKey(Category::Celebration, monthAndDay);
  keys.birthdayKey = entryKey(Category::Birthday, monthAndDay);
  keys.eventKey = entryKey(Category::Event, monthAndDay);
  keys.celebrationKey = joinTexts(celebration, " ");
  for (std::int16_t day = 0; day <= 6; ++day)
    if (weekdayNumber == day) keys.weekdayCelebrationKey = joinTexts(celebration, std::to_string(day));
  return keys;
}

}  // namespace almanac
