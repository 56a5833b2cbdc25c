// What a run can show of one day's lines: five birthdays, six events, and
// one celebration, the first line in the file that is kept every year or
// kept to the day's weekday.
#pragma once

#include <bitset>
#include <optional>
#include <string_view>

#include "almanac-import/entry.h"

namespace almanac::importer {

/// Why a run never shows a line: the lines above it on its day take every
/// slot it could have.
enum class Crowding {
  FiveBirthdays,   // five birthdays of the day above it
  SixEvents,       // six events of the day above it
  SameWeekday,     // a celebration of the day kept to the same weekday above it
  EveryYear,       // a celebration of the day kept every year above it
  EveryWeekday,    // celebrations of the day kept to each of the seven weekdays above it
};

/// "five birthdays of the day come before it".
std::string_view crowdingText(Crowding crowding);

/// The slots of one day, taken line by line in the order of its month file.
class DaySlots {
 public:
  /// Takes a slot for `entry`, or gives why a run never reaches it.
  std::optional<Crowding> take(const ImportedEntry& entry);

 private:
  int birthdays_ = 0;
  int events_ = 0;
  std::bitset<7> weekdays_;  // the weekday digits that have their celebration
  bool everyYear_ = false;   // a celebration of every year has been taken
};

}  // namespace almanac::importer
