/*
 * Decides whether one more line of a day can appear on the page of some run. The line is offered
 * to a separate page for each weekday it can show on, and is refused only when none of them takes
 * it, so lines must come in file order.
 */
#include "almanac-import/day_slots.h"

namespace almanac::importer {

std::string_view crowdingText(Crowding crowding) {
  switch (crowding) {
    case Crowding::FiveBirthdays: return "five birthdays of the day come before it";
    case Crowding::SixEvents: return "six events of the day come before it";
    case Crowding::SameWeekday: return "a celebration of the day for the same weekday comes before it";
    case Crowding::EveryYear: return "a celebration of the day for every year comes before it";
    case Crowding::EveryWeekday: return "celebrations of the day for each weekday come before it";
  }
  return "";
}

std::optional<Crowding> DaySlots::take(const ImportedEntry& entry) {
  bool shown = false;
  for (std::size_t weekday = 0; weekday < runs_.size(); ++weekday) {
    bool shownThatDay = !entry.weekday || static_cast<std::size_t>(*entry.weekday) == weekday;
    // No early exit: every page the line can show on has to give up its slot, or later lines would
    // find room that a run lacks.
    if (shownThatDay && runs_[weekday].take(entry.category)) shown = true;
  }
  if (shown) {
    if (entry.category == Category::Celebration && !entry.weekday) everyYear_ = true;
    return std::nullopt;
  }
  if (entry.category == Category::Birthday) return Crowding::FiveBirthdays;
  if (entry.category == Category::Event) return Crowding::SixEvents;
  // A celebration of every year takes the slot of every weekday still free.
  if (everyYear_) return Crowding::EveryYear;
  // With no weekday and no yearly celebration before it, all seven pages were filled by weekday
  // ones.
  return entry.weekday ? Crowding::SameWeekday : Crowding::EveryWeekday;
}

}  // namespace almanac::importer
