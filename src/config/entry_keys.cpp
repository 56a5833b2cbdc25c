#include "config/entry_keys.h"

#include "textfile/category.h"
#include "textfile/system_date.h"
#include "textfile/texts.h"

namespace almanac {

EntryKeys buildEntryKeys(const LocalDate& date, std::int16_t weekdayNumber) {
  std::string monthAndDay = monthDayDigits(date);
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
