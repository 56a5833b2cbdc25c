/*
 * Builds a line's start: a celebration on "0704" with weekday 3 gives "C0704 3", a birthday
 * "B0704" and a blank.
 */
#include "textfile/month_line.h"

namespace almanac {

std::string lineHead(Category category, std::string_view monthAndDay, std::optional<int> weekday, char sixth) {
  std::string head = entryKey(category, monthAndDay) + sixth;
  if (category == Category::Celebration) head += weekday ? static_cast<char>('0' + *weekday) : ' ';
  return head;
}

}  // namespace almanac
