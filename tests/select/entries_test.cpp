/*
 * Scans small line tables for one day's entries and checks which lines are chosen, in what order,
 * and with what slot, height and text. chosenOn() builds the keys for 4 July 1994, and
 * scanEntries() hands its choices to a callback that gathers them as Chosen values. The table
 * kCases holds most of the rules; the tests after it cover keys of differing days and an empty
 * file.
 */
#include "select/entries.h"

#include <gtest/gtest.h>

#include <ostream>

#include "support/fake_host.h"

namespace almanac::test {
namespace {

// Holds its own copy of the text, so results can be compared after the scan. The heights are whole
// numbers, which a float holds exactly, so the defaulted comparison is reliable.
struct Chosen {
  Category category;
  int slot;
  float y;
  std::string text;

  bool operator==(const Chosen&) const = default;
};

// Lets GoogleTest print a mismatch readably, for example: B slot 1 y 45 " a".
std::ostream& operator<<(std::ostream& out, const Chosen& chosen) {
  const char* letter = chosen.category == Category::Birthday ? "B" : chosen.category == Category::Event ? "E" : "C";
  return out << letter << " slot " << chosen.slot << " y " << chosen.y << " \"" << chosen.text << "\"";
}

constexpr Category B = Category::Birthday;
constexpr Category E = Category::Event;
constexpr Category C = Category::Celebration;

/// What the scan chooses on 4 July 1994 with the weekday number given.
std::vector<Chosen> chosenOn(const LineTable& lines, std::int16_t weekday) {
  std::vector<Chosen> chosen;
  // The date's own weekday stays 1 while the separate argument varies; the Sunday and Saturday
  // cases show that the argument decides.
  scanEntries(lines, buildEntryKeys({1994, 7, 4, 1}, weekday), [&](const ChosenEntry& entry) {
    chosen.push_back({entry.category, entry.slot, entry.y, std::string(entry.text)});
  });
  return chosen;
}

struct Case {
  const char* what;
  LineTable lines;
  std::int16_t weekday;
  std::vector<Chosen> chosen;
};

// Limits are five birthdays, six events and one celebration. Heights step by 15 from 45 and 175,
// so birthday slot 3 is 45 + 2 * 15 = 75. For celebrations, character 7 is a blank for yearly ones
// or the weekday digit, and the text starts at character 8; for the others it starts at character
// 6. Weekdays 7 and -1 give an empty weekday key, which must match neither an empty line nor
// anything past the last one.
const Case kCases[] = {
    {"seven birthdays: the first five",
     {"B0704 a", "B0704 b", "B0704 c", "B0704 d", "B0704 e", "B0704 f", "B0704 g"},
     1,
     {{B, 1, 45, " a"}, {B, 2, 60, " b"}, {B, 3, 75, " c"}, {B, 4, 90, " d"}, {B, 5, 105, " e"}}},
    {"seven events: the first six",
     {"E0704 a", "E0704 b", "E0704 c", "E0704 d", "E0704 e", "E0704 f", "E0704 g"},
     1,
     {{E, 1, 175, " a"}, {E, 2, 190, " b"}, {E, 3, 205, " c"}, {E, 4, 220, " d"}, {E, 5, 235, " e"},
      {E, 6, 250, " f"}}},
    {"a yearly celebration before the weekday's", {"C0704  Yearly", "C0704 1Mondays"}, 1, {{C, 1, 315, "Yearly"}}},
    {"the weekday's celebration before a yearly one", {"C0704 1Mondays", "C0704  Yearly"}, 1, {{C, 1, 315, "Mondays"}}},
    {"another weekday's digit; character 6 is not looked at",
     {"C0704 2Tuesdays", "C0704x1Mondays"},
     1,
     {{C, 1, 315, "Mondays"}}},
    {"a lower-case category letter", {"b0704 lower", "e0704 lower", "c0704  lower"}, 1, {}},
    {"another month's key", {"B0804 August", "E0604 June", "C0714  Later"}, 1, {}},
    {"a key alone is chosen with the empty text",
     {"B0704", "E0704", "C0704 1"},
     1,
     {{B, 1, 45, ""}, {E, 1, 175, ""}, {C, 1, 315, ""}}},
    {"a blank at character 6 belongs to the text", {"B0704 lead", "B0704tight"}, 1, {{B, 1, 45, " lead"}, {B, 2, 60, "tight"}}},
    {"a celebration line without character 7", {"C0704 "}, 1, {}},
    {"the kinds are chosen independently",
     {"E0704 first", "C0704  feast", "B0704 child", "E0704 second"},
     1,
     {{E, 1, 175, " first"}, {C, 1, 315, "feast"}, {B, 1, 45, " child"}, {E, 2, 190, " second"}}},
    {"Sunday", {"C0704 0Sundays", "C0704 6Saturdays"}, 0, {{C, 1, 315, "Sundays"}}},
    {"Saturday", {"C0704 0Sundays", "C0704 6Saturdays"}, 6, {{C, 1, 315, "Saturdays"}}},
    {"an empty weekday key matches no empty line", {"", "C0704 7Sevens", ""}, 7, {}},
    {"an empty weekday key matches nothing after the last line", {"B0705 other day"}, -1, {}},
};

TEST(ScanEntries, ChoosesTodaysLinesInFileOrderWithinTheLimits) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(chosenOn(c.lines, c.weekday), c.chosen);
  }
}

TEST(ScanEntries, KeysOfDifferentDaysAreEachMatched) {
  // A line is held against the key of its own letter: "B0805 no" is passed over although the event
  // key names 0805.
  EntryKeys keys{"B0704", "E0805", "C0704 ", ""};
  std::vector<Category> chosen;
  scanEntries({"E0805 August", "B0704 July", "B0805 no", "C0805  no"},
              keys, [&](const ChosenEntry& entry) { chosen.push_back(entry.category); });
  EXPECT_EQ(chosen, (std::vector<Category>{E, B}));
}

TEST(ScanEntries, AnEmptyFileChoosesNothing) { EXPECT_EQ(chosenOn({}, 1), std::vector<Chosen>{}); }

}  // namespace
}  // namespace almanac::test
