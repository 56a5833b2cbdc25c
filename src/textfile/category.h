// The kinds of month-file entry, shared by the run that shows them and the
// importer that writes them.
#pragma once

namespace almanac {

/// In the order a month file lists them on one day.
enum class Category { Birthday, Event, Celebration };

/// The letter an entry's key begins with: 'B', 'E' or 'C'.
char categoryLetter(Category category);

}  // namespace almanac
