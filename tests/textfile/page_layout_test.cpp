#include "textfile/page_layout.h"

#include <gtest/gtest.h>

namespace almanac {
namespace {

// Each section's slots stand below its heading and rule and above the next
// heading (the trailer, after the last section), so that no entry is drawn
// over another line of the page.
TEST(PageLayout, EverySlotWithAScreenRowStandsBetweenItsRuleAndTheNextHeading) {
  for (std::size_t i = 0; i < kPageSections.size(); ++i) {
    const PageSection& section = kPageSections[i];
    int below = i + 1 < kPageSections.size() ? kPageSections[i + 1].headingRow : kTrailerRow;
    EXPECT_GT(section.firstSlotRow, section.headingRow + 1) << section.screenHeading;
    for (int slot = 1; slot <= section.slots; ++slot) {
      std::optional<int> row = screenRow(section.category, slot);
      EXPECT_EQ(row.has_value(), slot <= section.screenSlots) << section.screenHeading << " slot " << slot;
      if (row) {
        EXPECT_LT(*row, below) << section.screenHeading << " slot " << slot;
      }
    }
  }
}

// The slots of one category are handed out until its count, whatever the
// others have taken.
TEST(PageLayout, EachCategoryHandsOutItsOwnSlotsToItsCount) {
  PageSlots slots;
  for (const PageSection& section : kPageSections) {
    for (int slot = 1; slot <= section.slots; ++slot) {
      std::optional<PageSlots::Slot> taken = slots.take(section.category);
      ASSERT_TRUE(taken) << section.screenHeading << " slot " << slot;
      EXPECT_EQ(taken->number, slot);
      EXPECT_EQ(taken->y, section.firstY + static_cast<float>(slot - 1) * kSlotStep);
    }
    EXPECT_FALSE(slots.take(section.category)) << section.screenHeading;
  }
}

}  // namespace
}  // namespace almanac
