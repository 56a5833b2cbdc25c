// The page a run writes three ways, for the scan that fills it, the screen
// and page-script writers that draw it, --check that explains it and the
// importer that fills month files for it: its three sections (birthdays,
// events, the celebration), how many entries of each a day shows, where
// their headings and slots stand on the screen and in the page script, and
// the row of the screen files' trailer.
#pragma once

#include <array>
#include <optional>

#include "textfile/category.h"

namespace almanac {

/// The columns of the screen the screen files are drawn on.
constexpr int kScreenColumns = 80;

/// One section of the page.
struct PageSection {
  Category category;
  /// How many entries of the category a day shows; the first `screenSlots`
  /// of them also on the screen, the rest in the page script only.
  int slots;
  int screenSlots;
  /// The screen heading on its row, a rule of asterisks as long on the next.
  const char* screenHeading;
  int headingRow;
  int firstSlotRow;  // of slot 1, the others on the rows below it
  /// The page-script heading at (headingX, headingY), in its box and button.
  const char* pageHeading;
  int headingX;
  int headingY;
  const char* box;  // "20,10,170,35"
  float firstY;     // the page-script y of slot 1
};

/// The sections in the order of `Category`, which is the order of the page.
extern const std::array<PageSection, 3> kPageSections;

const PageSection& sectionOf(Category category);

/// The page-script y of a slot is this far below the one before.
constexpr float kSlotStep = 15;

/// The screen files' trailer starts on this row with a blank; the credit line
/// and the closing text follow on the rows below it.
constexpr int kTrailerRow = 20;

/// The screen row of a slot; nothing for a slot shown in the page script only.
std::optional<int> screenRow(Category category, int slot);

/// The slots of one run's page, handed out line by line in month-file order.
/// The counters are reals and the y of the next slot is its gate, as they
/// always were.
class PageSlots {
 public:
  struct Slot {
    int number;  // from 1
    float y;     // its page-script y
  };

  PageSlots();

  /// Takes the next slot of `category`; nothing once they are all taken.
  std::optional<Slot> take(Category category);

 private:
  struct Counter {
    float y;
    float row;
    float lastY;
  };
  std::array<Counter, 3> counters_;
};

}  // namespace almanac
