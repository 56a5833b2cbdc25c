// almanac --json: the entries of the day's page, the same entries in the
// same order as --show shows them, as valid JSON.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/almanac_setup.h"
#include "support/harness.h"
#include "support/screen_model.h"
#include "textfile/cp437.h"

namespace almanac::e2e {
namespace {

// Birthdays, events and celebrations mixed in the file; more events and
// celebrations than the page has rows for; a last birthday that runs on
// into the next row; colours and code page 437 in the texts.
const char* const kJuly =
    "E0704 The Declaration of Independence is adopted, 1776\r\n"
    "B0704 Nathaniel Hawthorne, writer, 1804\r\n"
    "C0704  Independence Day\r\n"
    "E0704 Tom & Jerry \"quoted\" \\ back\r\n"
    "B0704 \x1b[31mStephen Foster\x1b[33m, composer, 1826\r\n"
    "E0704 Event three\r\n"
    "E0704 Event four\r\n"
    "B0704 Birthday three\r\n"
    "B0704 Birthday four\r\n"
    "B0704 Louis Armstrong? A birthday that is longer than the screen is wide, so it runs on, 1901\r\n"
    "E0704 Event five \xC9\xCD\xBB P\x82rez\r\n"
    "E0704 Event six, which the page has no row for\r\n"
    "C0704  A second celebration\r\n"
    "B0705 Phineas Taylor Barnum, 1810\r\n";

Outcome almanac(const Scratch& scratch, const std::vector<std::string>& arguments) {
  Environment environment;
  environment.arguments = arguments;
  environment.variables = {"LC_ALL=C"};  // --show in code page 437
  return scratch.run(builtProgram("almanac"), environment);
}

/// The document through python's json module: "date: ...", then a line a
/// birthday, an event and the celebration, "birthday: TEXT".
std::vector<std::string> linesOfJson(const Scratch& scratch, const std::string& json) {
  scratch.write("day.json", json);
  Environment environment;
  environment.arguments = {"-c",
                           "import json, sys\n"
                           "day = json.load(open('day.json', encoding='utf-8'))\n"
                           "print('date:', day['date'])\n"
                           "for b in day['birthdays']: print('birthday:', b)\n"
                           "for e in day['events']: print('event:', e)\n"
                           "if day['celebration'] is not None: print('celebration:', day['celebration'])\n"};
  environment.variables = {"PYTHONIOENCODING=utf-8"};
  Outcome parsed = scratch.run(*kTools.python3, environment);
  EXPECT_EQ(parsed.status, 0) << json;
  std::vector<std::string> lines;
  for (std::size_t from = 0, to; (to = parsed.output.find('\n', from)) != std::string::npos; from = to + 1)
    lines.push_back(parsed.output.substr(from, to - from));
  return lines;
}

std::string trimmed(std::string text) {
  text.erase(0, text.find_first_not_of(' '));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

/// What --show shows the same way: the date, then each row of an entry
/// that the page shows, "birthday: TEXT" (a long entry's first row).
std::vector<std::string> linesOfScreen(const std::string& page, const std::string& date) {
  test::ScreenModel screen;
  screen.feed(page);
  std::vector<std::string> lines{"date: " + date};
  auto add = [&](const char* section, int first, int last) {
    for (int row = first; row <= last; ++row) {
      std::string text = trimmed(screen.text(row));
      if (!text.empty()) lines.push_back(std::string(section) + ": " + text);
    }
  };
  add("birthday", 3, 7);
  add("event", 11, 15);
  add("celebration", 19, 19);
  return lines;
}

TEST(Json, HoldsTheEntriesOfTheShownPageInItsOrder) {
  if (!kTools.python3) GTEST_SKIP() << "python3 was not found when the build was configured";
  const struct {
    const char* day;
    const char* date;
  } cases[] = {{"07/04", "1994-07-04"}, {"07/05", "1994-07-05"}, {"07/06", "1994-07-06"}};
  Scratch scratch;
  layOutDatedRun(scratch);
  scratch.write("JUL.DAT", kJuly);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.day);
    Outcome shown = almanac(scratch, {"--show", c.day});
    ASSERT_EQ(shown.status, 0);
    Outcome json = almanac(scratch, {"--json", c.day});
    ASSERT_EQ(json.status, 0);
    std::vector<std::string> entries = linesOfJson(scratch, json.output);
    std::vector<std::string> rows = linesOfScreen(cp437ToUtf8(shown.output), c.date);
    ASSERT_EQ(entries.size(), rows.size()) << json.output;
    // A row shows the first 80 characters of its entry.
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_TRUE(entries[i].starts_with(rows[i])) << entries[i] << "\n" << rows[i];
  }
}

TEST(Json, IsValidForPythonsJsonTool) {
  if (!kTools.python3) GTEST_SKIP() << "python3 was not found when the build was configured";
  Scratch scratch;
  layOutDatedRun(scratch);
  scratch.write("JUL.DAT", kJuly);
  for (const char* day : {"07/04", "07/05", "07/06"}) {
    scratch.write("day.json", almanac(scratch, {"--json", day}).output);
    Environment environment;
    environment.arguments = {"-c", "exec \"$0\" -m json.tool day.json >/dev/null 2>&1", *kTools.python3};
    EXPECT_EQ(scratch.run("/bin/sh", environment).status, 0) << day;
  }
}

}  // namespace
}  // namespace almanac::e2e
