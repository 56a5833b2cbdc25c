// The system's calendar files an import ranks for the operator's language.
#include "almanac-import/system_calendars.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>

namespace almanac::importer {
namespace {

/// A calendar directory /cal with the English files, de_DE, de_AT and a
/// fr_FR that lacks its name days.
const std::set<std::string> kFiles{
    "/cal/calendar.birthday",      "/cal/calendar.history",          "/cal/calendar.usholiday",
    "/cal/calendar.christian",     "/cal/calendar.holiday",          "/cal/de_DE/calendar.feiertag",
    "/cal/de_DE/calendar.kirche",  "/cal/de_DE/calendar.geschichte", "/cal/de_AT/calendar.feiertag",
    "/cal/fr_FR/calendar.jferies", "/cal/ru_RU/calendar.holiday",    "/cal/ru_RU/calendar.orthodox"};

bool inKFiles(const std::string& path) { return kFiles.count(path) > 0; }

/// "B name|E name|C name" below /cal, or the problem.
std::string ranked(const std::string& locale, bool given) {
  SystemCalendars calendars = systemCalendars("/cal", locale, given, inKFiles);
  if (!calendars.problem.empty()) return calendars.problem;
  std::string list;
  for (const InputFile& input : calendars.inputs) {
    const char* letter = input.category == Category::Birthday ? "B " : input.category == Category::Event ? "E " : "C ";
    std::string path = input.path.starts_with("/cal/") ? input.path.substr(5) : input.path;
    list += (list.empty() ? "" : "|") + std::string(letter) + path + (input.carried.empty() ? "" : " (carried)");
  }
  return list;
}

struct RankCase {
  const char* locale;
  bool given;
  std::string ranked;
};

void PrintTo(const RankCase& c, std::ostream* out) { *out << '"' << c.locale << '"' << (c.given ? " given" : ""); }

class SystemCalendarRanks : public ::testing::TestWithParam<RankCase> {};

TEST_P(SystemCalendarRanks, PutTheLanguagesOwnFilesFirst) {
  EXPECT_EQ(ranked(GetParam().locale, GetParam().given), GetParam().ranked);
}

/// The celebrations of every board, after those of its language.
const std::string kCelebrations =
    "C calendar.usholiday|C almanac-import:federal-holidays (carried)|C calendar.christian|C calendar.holiday";
const std::string kEnglish = "B calendar.birthday|E calendar.history|" + kCelebrations;
const std::string kGerman = "B calendar.birthday|E de_DE/calendar.geschichte|E calendar.history|"
                            "C de_DE/calendar.feiertag|C de_DE/calendar.kirche|" + kCelebrations;

INSTANTIATE_TEST_SUITE_P(
    Locales, SystemCalendarRanks,
    ::testing::Values(
        RankCase{"", false, kEnglish}, RankCase{"C", true, kEnglish}, RankCase{"POSIX", false, kEnglish},
        RankCase{"en_US.UTF-8", true, kEnglish}, RankCase{"en_GB", false, kEnglish},
        RankCase{"de_DE.UTF-8", false, kGerman},
        RankCase{"de_AT@euro", true, "B calendar.birthday|E calendar.history|C de_AT/calendar.feiertag|" + kCelebrations},
        // A country without a directory of its own takes the first of its language.
        RankCase{"de_CH.UTF-8", false, kGerman},
        RankCase{"fr_FR", false, "B calendar.birthday|E calendar.history|C fr_FR/calendar.jferies|" + kCelebrations},
        RankCase{"ru_RU.KOI8-R", false,
                 "B calendar.birthday|E calendar.history|C ru_RU/calendar.holiday|C ru_RU/calendar.orthodox|" +
                     kCelebrations},
        // The system has no files for these: English from the environment, a problem when given.
        RankCase{"uk_UA.UTF-8", false, kEnglish}, RankCase{"xx_YY", false, kEnglish},
        RankCase{"uk_UA.UTF-8", true, "no calendar files for uk_UA.UTF-8 in /cal"},
        RankCase{"../de_DE", true, "no calendar files for ../de_DE in /cal"},
        RankCase{"german", true, "no calendar files for german in /cal"}));

/// Sets the three locale variables for its life, then puts them back.
class LocaleVariables {
 public:
  LocaleVariables(const char* all, const char* messages, const char* lang) {
    set("LC_ALL", all), set("LC_MESSAGES", messages), set("LANG", lang);
  }
  ~LocaleVariables() {
    for (const auto& [name, value] : saved_) value ? setenv(name, value->c_str(), 1) : unsetenv(name);
  }

 private:
  void set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    value ? setenv(name, value, 1) : unsetenv(name);
  }

  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST(EnvironmentLocale, IsLcAllThenLcMessagesThenLangTheFirstNotEmpty) {
  {
    LocaleVariables set("fr_FR.UTF-8", "de_DE", "ru_RU");
    EXPECT_EQ(environmentLocale(), "fr_FR.UTF-8");
  }
  {
    LocaleVariables set("", "de_DE", "ru_RU");
    EXPECT_EQ(environmentLocale(), "de_DE");
  }
  {
    LocaleVariables set(nullptr, nullptr, "ru_RU");
    EXPECT_EQ(environmentLocale(), "ru_RU");
  }
  {
    LocaleVariables set(nullptr, "", nullptr);
    EXPECT_EQ(environmentLocale(), "");
  }
}

}  // namespace
}  // namespace almanac::importer
