// A day's screen as one HTML document: its rows as text in the PC's colours,
// with nothing to run and nothing to load from elsewhere. The screen is a
// picture, hidden from screen readers; they get its words as headings and
// lists instead, under a heading that names the board and the day.
#pragma once

#include <string>
#include <vector>

#include "host/host.h"
#include "run/dry_run.h"
#include "show/screen_grid.h"

namespace almanac {

/// What the page says besides its screen.
struct PageWords {
  LocalDate date;
  std::string boardName;           // code page 437, as ALMANAC.CFG holds it
  std::vector<PageEntry> entries;  // those the screen shows, top to bottom
  std::string closingText;         // code page 437
  /// The language of the entries and the closing text ("de"), the page's
  /// own words being English; empty for English.
  std::string language;
};

/// The document that shows `screen`, the page of `words`.
std::string htmlPage(const ScreenGrid& screen, const PageWords& words);

}  // namespace almanac
