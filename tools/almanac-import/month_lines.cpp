/*
 * Builds the lines of a month file and puts them in their order. Widths and file bytes are both
 * taken from monthLine, so a change to the form of a line reaches both. monthEntries gives
 * pointers into the caller's vector, which must stay unchanged while they are used.
 */
#include "almanac-import/month_lines.h"

#include <algorithm>

#include "textfile/month_line.h"
#include "textfile/system_date.h"

namespace almanac::importer {
namespace {

constexpr std::string_view kEllipsis = "...";

bool shownEarlier(const ImportedEntry* a, const ImportedEntry* b) {
  if (a->date.day != b->date.day) return a->date.day < b->date.day;
  if (a->category != b->category) return a->category < b->category;
  return a->weekday.has_value() && !b->weekday.has_value();
}

}  // namespace

std::string monthLine(const ImportedEntry& entry) {
  return lineHead(entry.category, twoDigits(entry.date.month) + twoDigits(entry.date.day), entry.weekday) +
         entry.text;
}

std::size_t shownWidth(const ImportedEntry& entry) {
  return monthLine(entry).size() - shownTextStart(entry.category);
}

void trimToWidth(ImportedEntry& entry, std::size_t width) {
  // The columns shown before the text: with 1 of them and a width of 80, 76 characters stay and
  // "..." fills the rest. A width below around + 3 would wrap the unsigned subtraction.
  std::size_t around = shownWidth(entry) - entry.text.size();
  entry.text = entry.text.substr(0, width - around - kEllipsis.size()) + std::string(kEllipsis);
}

std::vector<const ImportedEntry*> monthEntries(const std::vector<ImportedEntry>& entries, int month) {
  std::vector<const ImportedEntry*> ofMonth;
  for (const ImportedEntry& entry : entries)
    if (entry.date.month == month) ofMonth.push_back(&entry);
  // A sort that is not stable could lose the rank of the files among equal entries.
  std::stable_sort(ofMonth.begin(), ofMonth.end(), shownEarlier);
  return ofMonth;
}

std::string monthFileBytes(const std::vector<const ImportedEntry*>& entries) {
  std::string bytes;
  for (const ImportedEntry* entry : entries) bytes += monthLine(*entry) + "\r\n";
  return bytes;
}

}  // namespace almanac::importer
