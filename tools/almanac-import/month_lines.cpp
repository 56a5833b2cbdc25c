#include "almanac-import/month_lines.h"

#include <algorithm>

#include "textfile/month_table.h"

namespace almanac::importer {
namespace {

std::string twoDigits(int number) {
  return std::string{static_cast<char>('0' + number / 10), static_cast<char>('0' + number % 10)};
}

/// What comes between the key and the text: character 6 of every line, and
/// for a celebration character 7 as well.
const char* separatorOf(Category category) { return category == Category::Celebration ? "  " : " "; }

bool shownEarlier(const ImportedEntry* a, const ImportedEntry* b) {
  if (a->date.day != b->date.day) return a->date.day < b->date.day;
  return a->category < b->category;
}

}  // namespace

std::string monthLine(const ImportedEntry& entry) {
  return entryKey(entry.category, twoDigits(entry.date.month) + twoDigits(entry.date.day)) +
         separatorOf(entry.category) + entry.text;
}

std::string monthFileBytes(const std::vector<ImportedEntry>& entries, int month) {
  std::vector<const ImportedEntry*> ofMonth;
  for (const ImportedEntry& entry : entries)
    if (entry.date.month == month) ofMonth.push_back(&entry);
  std::stable_sort(ofMonth.begin(), ofMonth.end(), shownEarlier);
  std::string bytes;
  for (const ImportedEntry* entry : ofMonth) bytes += monthLine(*entry) + "\r\n";
  return bytes;
}

}  // namespace almanac::importer
