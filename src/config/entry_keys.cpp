#include "config/entry_keys.h"

#include "textfile/texts.h"

namespace almanac {

EntryKeys buildEntryKeys(const std::string& dateText, std::int16_t weekdayNumber) {
  std::string monthAndDay = joinTexts(leftText(dateText, 2), midText(dateText, 4, 2));
  EntryKeys keys;
  keys.birthdayKey = joinTexts("B", monthAndDay);
  keys.eventKey = joinTexts("E", monthAndDay);
  keys.celebrationKey = joinTexts(joinTexts("C", monthAndDay), " ");
  for (std::int16_t day = 0; day <= 6; ++day)
    if (weekdayNumber == day)
      keys.weekdayCelebrationKey = joinTexts(joinTexts("C", monthAndDay), std::to_string(day));
  return keys;
}

}  // namespace almanac
