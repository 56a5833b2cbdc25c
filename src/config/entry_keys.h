// Today's entry keys, against which the month file's lines are compared.
#pragma once

#include <cstdint>
#include <string>

#include "host/host.h"

namespace almanac {

struct EntryKeys {
  std::string birthdayKey;            // "B" MM DD
  std::string eventKey;               // "E" MM DD
  std::string celebrationKey;         // "C" MM DD and a blank
  std::string weekdayCelebrationKey;  // "C" MM DD and the weekday digit, or empty
};

/// The keys of `date`'s month and day; the weekday key is that of
/// `weekdayNumber`, the weekday file's, whatever the date's own.
EntryKeys buildEntryKeys(const LocalDate& date, std::int16_t weekdayNumber);

}  // namespace almanac
