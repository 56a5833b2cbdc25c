// The importer's account of what a run shows of a day agrees with the
// run's own scan on every weekday the day can fall on.
#include "almanac-import/day_slots.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "config/entry_keys.h"
#include "select/entries.h"
#include "textfile/month_line.h"

namespace almanac::importer {
namespace {

/// Days of 0 to 15 lines, each a birthday, an event or a celebration of
/// every year or of one weekday, drawn from a fixed seed.
std::vector<std::vector<ImportedEntry>> drawnDays() {
  std::mt19937 draw(1994);
  std::vector<std::vector<ImportedEntry>> days(400);
  for (std::vector<ImportedEntry>& day : days) {
    std::size_t lines = draw() % 16;
    for (std::size_t i = 0; i < lines; ++i) {
      unsigned kind = draw() % 10;  // 0 birthday, 1 event, 2 every year, 3 to 9 a weekday's celebration
      ImportedEntry entry{kind == 0 ? Category::Birthday : kind == 1 ? Category::Event : Category::Celebration,
                          {7, 4}, std::nullopt, "line " + std::to_string(i), {}};
      if (kind >= 3) entry.weekday = static_cast<int>(kind - 3);
      day.push_back(entry);
    }
  }
  return days;
}

/// The positions of the lines the importer keeps as shown.
std::set<std::size_t> shownByTheImporter(const std::vector<ImportedEntry>& day) {
  DaySlots slots;
  std::set<std::size_t> shown;
  for (std::size_t i = 0; i < day.size(); ++i)
    if (!slots.take(day[i])) shown.insert(i);
  return shown;
}

/// The positions of the lines a run on 4 July chooses on some weekday.
std::set<std::size_t> chosenByARun(const std::vector<ImportedEntry>& day) {
  LineTable lines;
  std::vector<std::string> texts;
  for (const ImportedEntry& entry : day) texts.push_back(lineHead(entry.category, "0704", entry.weekday) + entry.text);
  for (const std::string& text : texts) lines.push_back(text);
  std::set<std::size_t> chosen;
  for (std::int16_t weekday = 0; weekday < 7; ++weekday)
    scanEntries(lines, buildEntryKeys({1994, 7, 4, weekday}, weekday), [&](const ChosenEntry& entry) {
      if (entry.position < day.size()) chosen.insert(entry.position);
    });
  return chosen;
}

TEST(DaySlots, KeepAsShownTheLinesARunChoosesOnSomeWeekday) {
  for (const std::vector<ImportedEntry>& day : drawnDays()) {
    std::string lines;
    for (const ImportedEntry& entry : day) lines += lineHead(entry.category, "0704", entry.weekday) + " ";
    EXPECT_EQ(shownByTheImporter(day), chosenByARun(day)) << lines;
  }
}

}  // namespace
}  // namespace almanac::importer
