/*
 * Builds the JSON for one day as concatenated text and hands it on to be printed or published.
 * runJson takes the entries from previewDay; dayJson goes over them once per category, and
 * jsonString turns each text from code page 437 into a quoted UTF-8 string. A day whose run stops
 * gives exit status 1 and no JSON.
 */
#include "show/json.h"

#include <cstdio>

#include "show/day_text.h"
#include "show/entry_text.h"
#include "show/output_file.h"
#include "show/show.h"
#include "textfile/cp437.h"

namespace almanac {
namespace {

/// `cp437` as a JSON string.
std::string jsonString(std::string_view cp437) {
  std::string quoted = "\"";
  for (char c : cp437ToUtf8(cp437)) {
    // Escaping byte by byte is enough in UTF-8: the bytes of a multi-byte character are 0x80 or
    // above, so none of them passes for a quote, a backslash or a control.
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(c));
      quoted += escape;
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

std::string listOf(Category category, const std::vector<PageEntry>& entries) {
  std::string list;
  for (const PageEntry& entry : entries)
    if (entry.category == category) list += (list.empty() ? "\n    " : ",\n    ") + jsonString(printedText(entry.text));
  return list.empty() ? "[]" : "[" + list + "\n  ]";
}

std::string celebrationOf(const std::vector<PageEntry>& entries) {
  // The first celebration in page order is the value; later ones are passed over.
  for (const PageEntry& entry : entries)
    if (entry.category == Category::Celebration) return jsonString(printedText(entry.text));
  return "null";
}

}  // namespace

std::string dayJson(const LocalDate& date, const std::vector<PageEntry>& entries) {
  return "{\n  \"date\": \"" + isoDateText(date) + "\",\n  \"birthdays\": " + listOf(Category::Birthday, entries) +
         ",\n  \"events\": " + listOf(Category::Event, entries) + ",\n  \"celebration\": " + celebrationOf(entries) +
         "\n}\n";
}

int runJson(Host& host, const LocalDate& date, const std::optional<std::string>& outputPath) {
  std::optional<PreviewedDay> day = previewDay(host, date);
  if (!day) return 1;
  return printOrPublish(host, "the entries", dayJson(date, day->entries), outputPath);
}

}  // namespace almanac
