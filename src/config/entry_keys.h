// Today's entry keys, against which the month file's lines are compared.
#pragma once

#include <cstdint>
#include <string>

namespace almanac {

struct EntryKeys {
  std::string birthdayKey;            // "B" MM DD
  std::string eventKey;               // "E" MM DD
  std::string celebrationKey;         // "C" MM DD and a blank
  std::string weekdayCelebrationKey;  // "C" MM DD and the weekday digit, or empty
};

EntryKeys buildEntryKeys(const std::string& dateText, std::int16_t weekdayNumber);

}  // namespace almanac
