#include "almanac-import/day_slots.h"

namespace almanac::importer {
namespace {

constexpr int kBirthdaysShown = 5;
constexpr int kEventsShown = 6;  // the sixth in the page script only

}  // namespace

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
  switch (entry.category) {
    case Category::Birthday:
      if (birthdays_ == kBirthdaysShown) return Crowding::FiveBirthdays;
      ++birthdays_;
      return std::nullopt;
    case Category::Event:
      if (events_ == kEventsShown) return Crowding::SixEvents;
      ++events_;
      return std::nullopt;
    case Category::Celebration:
      break;
  }
  // A run shows the first celebration line that is kept every year or kept
  // to its weekday.
  if (everyYear_) return Crowding::EveryYear;
  if (entry.weekday) {
    if (weekdays_.test(static_cast<std::size_t>(*entry.weekday))) return Crowding::SameWeekday;
    weekdays_.set(static_cast<std::size_t>(*entry.weekday));
    return std::nullopt;
  }
  if (weekdays_.all()) return Crowding::EveryWeekday;
  everyYear_ = true;
  return std::nullopt;
}

}  // namespace almanac::importer
