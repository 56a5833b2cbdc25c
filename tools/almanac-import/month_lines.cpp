#include "almanac-import/month_lines.h"

#include <algorithm>

namespace almanac::importer {
namespace {

constexpr std::string_view kEllipsis = "...";

std::string twoDigits(int number) {
  return std::string{static_cast<char>('0' + number / 10), static_cast<char>('0' + number % 10)};
}

/// What comes between the key and the text: character 6 of every line, and
/// for a celebration character 7 as well, the weekday digit or a blank.
std::string separatorOf(const ImportedEntry& entry) {
  if (entry.category != Category::Celebration) return " ";
  return std::string(" ") + (entry.weekday ? static_cast<char>('0' + *entry.weekday) : ' ');
}

/// The characters before the entry text that a run shows: the key, and for
/// a celebration characters 6 and 7.
std::size_t keyLength(Category category) { return category == Category::Celebration ? 7 : 5; }

bool shownEarlier(const ImportedEntry* a, const ImportedEntry* b) {
  if (a->date.day != b->date.day) return a->date.day < b->date.day;
  if (a->category != b->category) return a->category < b->category;
  return a->weekday.has_value() && !b->weekday.has_value();
}

}  // namespace

std::string monthLine(const ImportedEntry& entry) {
  return entryKey(entry.category, twoDigits(entry.date.month) + twoDigits(entry.date.day)) +
         separatorOf(entry) + entry.text;
}

std::size_t shownWidth(const ImportedEntry& entry) { return monthLine(entry).size() - keyLength(entry.category); }

void trimToWidth(ImportedEntry& entry, std::size_t width) {
  std::size_t around = shownWidth(entry) - entry.text.size();
  entry.text = entry.text.substr(0, width - around - kEllipsis.size()) + std::string(kEllipsis);
}

std::vector<const ImportedEntry*> monthEntries(const std::vector<ImportedEntry>& entries, int month) {
  std::vector<const ImportedEntry*> ofMonth;
  for (const ImportedEntry& entry : entries)
    if (entry.date.month == month) ofMonth.push_back(&entry);
  std::stable_sort(ofMonth.begin(), ofMonth.end(), shownEarlier);
  return ofMonth;
}

std::string monthFileBytes(const std::vector<const ImportedEntry*>& entries) {
  std::string bytes;
  for (const ImportedEntry* entry : entries) bytes += monthLine(*entry) + "\r\n";
  return bytes;
}

}  // namespace almanac::importer
