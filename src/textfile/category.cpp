/*
 * Puts a category's letter before the day to make the key that a month-file line starts with:
 * Event and "1225" give "E1225".
 */
#include "textfile/category.h"

namespace almanac {

namespace {

char letterOf(Category category) {
  switch (category) {
    case Category::Birthday: return 'B';
    case Category::Event: return 'E';
    case Category::Celebration: return 'C';
  }
  return 'C';
}

}  // namespace

std::string entryKey(Category category, std::string_view monthAndDay) {
  return letterOf(category) + std::string(monthAndDay);
}

}  // namespace almanac
