/*
 * Keeps the page's layout in one table, from which the section lookup, the screen rows and the
 * slot counters are all derived. Lookups only read it, while each take moves its own category's
 * counter on.
 */
#include "textfile/page_layout.h"

namespace almanac {

// sectionOf indexes this by the category's value, so the rows must keep that order.
const std::array<PageSection, 3> kPageSections{{
    {Category::Birthday, 5, 5, "BIRTHDAYS ON THIS DATE!", 1, 3, "Birthdays Today", 35, 15, "20,10,170,35", 45},
    {Category::Event, 6, 5, "HISTORICAL EVENTS ON THIS DATE!", 9, 11, "Today in History ", 25, 145, "20,140,170,165",
     175},
    {Category::Celebration, 1, 1, "CELEBRATIONS!", 17, 19, "Celebrations ", 40, 280, "20,275,170,300", 315},
}};

const PageSection& sectionOf(Category category) { return kPageSections[static_cast<std::size_t>(category)]; }

// Event slot 5 stands on row 11 + 5 - 1 = 15; slot 6 is past screenSlots and gives nothing.
std::optional<int> screenRow(Category category, int slot) {
  const PageSection& section = sectionOf(category);
  if (slot < 1 || slot > section.screenSlots) return std::nullopt;
  return section.firstSlotRow + slot - 1;
}

PageSlots::PageSlots() {
  // For birthdays lastY is 45 + 4 * 15 = 105, so a sixth take, at y 120, gets nothing.
  for (const PageSection& section : kPageSections)
    counters_[static_cast<std::size_t>(section.category)] = {
        section.firstY, 1, section.firstY + static_cast<float>(section.slots - 1) * kSlotStep};
}

std::optional<PageSlots::Slot> PageSlots::take(Category category) {
  Counter& counter = counters_[static_cast<std::size_t>(category)];
  if (counter.y > counter.lastY) return std::nullopt;
  Slot slot{static_cast<int>(counter.row), counter.y};
  counter.y += kSlotStep;
  counter.row += 1;
  return slot;
}

}  // namespace almanac
