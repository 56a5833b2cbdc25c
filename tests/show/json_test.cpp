// The entries of a day's page as JSON: the shown entries in the page's order,
// texts as printed, escaped for JSON.
#include "show/json.h"

#include <gtest/gtest.h>

namespace almanac {
namespace {

TEST(DayJson, ListsEachSectionInThePagesOrder) {
  const struct {
    const char* name;
    std::vector<PageEntry> entries;
    const char* expected;
  } cases[] = {
      {"nothing that day", {}, "{\n  \"date\": \"1994-07-04\",\n  \"birthdays\": [],\n  \"events\": [],\n"
                               "  \"celebration\": null\n}\n"},
      {"every section",
       {{Category::Birthday, 1, "Ann"}, {Category::Birthday, 2, "Bob \"the\" \\ \x82"},
        {Category::Event, 1, "\x1b[31mRed\x1b[0m"}, {Category::Celebration, 1, " Day"}},
       "{\n  \"date\": \"1994-07-04\",\n  \"birthdays\": [\n    \"Ann\",\n    \"Bob \\\"the\\\" \\\\ \xC3\xA9\"\n  ],\n"
       "  \"events\": [\n    \"Red\"\n  ],\n  \"celebration\": \"Day\"\n}\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(dayJson({1994, 7, 4, 1}, c.entries), c.expected) << c.name;
}

}  // namespace
}  // namespace almanac
