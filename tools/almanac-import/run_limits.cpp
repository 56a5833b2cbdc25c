/*
 * Works out, before a month file is written, whether a run could load it, by measuring the same
 * lines that monthLine gives the file. Each line is held to the text limit by itself, and the
 * running cost of all lines to the room in the text store. Both checks run to the end, so one call
 * names every line at fault.
 */
#include "almanac-import/run_limits.h"

#include "almanac-import/month_lines.h"
#include "textfile/text_store.h"

namespace almanac::importer {

std::vector<std::string> runLimitProblems(const std::string& name, const std::vector<const ImportedEntry*>& entries) {
  std::vector<std::string> problems;
  constexpr std::size_t kRoom = TextStore::kSize - kRoomForTheRest;
  std::size_t used = 0;
  std::vector<const ImportedEntry*> beyond;
  for (const ImportedEntry* entry : entries) {
    std::size_t length = monthLine(*entry).size();
    if (length > kTextLimit)
      problems.push_back(entry->place.text() + ": its line in " + name + " is " + std::to_string(length) +
                         " bytes, longer than a run's texts can be (" + std::to_string(kTextLimit) + ")");
    used += TextStore::costOf(length);
    // The sum never goes down, so every line after the first that does not fit is listed too. With
    // room for 100 and four lines costing 40 each, the third and fourth are named and the total is
    // 160.
    if (used > kRoom) beyond.push_back(entry);
  }
  if (beyond.empty()) return problems;
  problems.push_back(name + " would stop a run with \"Out of string space\": its lines take " + std::to_string(used) +
                     " bytes of the text store, which has " + std::to_string(kRoom) + " for them; " +
                     std::to_string(beyond.size()) + " lines do not fit:");
  for (const ImportedEntry* entry : beyond) problems.push_back(entry->place.text() + ": no room for it in " + name);
  return problems;
}

}  // namespace almanac::importer
