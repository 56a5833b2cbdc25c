// The kinds of month-file entry, shared by the run that shows them and the
// importer that writes them.
#pragma once

#include <string>
#include <string_view>

namespace almanac {

/// In the order a month file lists them on one day.
enum class Category { Birthday, Event, Celebration };

/// The key of a month-file line of `category` on the day `monthAndDay`
/// ("MMDD"): its letter and the day, "B0704".
std::string entryKey(Category category, std::string_view monthAndDay);

}  // namespace almanac
