// What a run can show of one day's lines: the slots of the run's own page
// (five birthdays, six events, and one celebration, the first line in the
// file that is kept every year or kept to the day's weekday), on each of the
// seven weekdays the day can fall on.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "almanac-import/entry.h"
#include "textfile/page_layout.h"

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
  std::array<PageSlots, 7> runs_;  // the page of a run on each weekday, 0 Sunday to 6 Saturday
  bool everyYear_ = false;         // a celebration of every year has been taken
};

}  // namespace almanac::importer
