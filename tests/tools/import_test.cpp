#include "almanac-import/import.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "almanac-import/calendar_date.h"
#include "almanac-import/calendar_file.h"
#include "almanac-import/cp437.h"
#include "almanac-import/month_lines.h"
#include "almanac-import/options.h"
#include "support/harness.h"

namespace almanac::importer {
namespace {

/// Calendar files by host path, for reading without a disk.
FileSource sourceOf(const std::map<std::string, std::string>& files) {
  return [files](const std::string& path) -> std::optional<std::string> {
    auto file = files.find(path);
    if (file == files.end()) return std::nullopt;
    return file->second;
  };
}

/// "MMDD text" for each entry, joined by "|".
std::string listed(const std::vector<DatedText>& entries) {
  std::string list;
  for (const DatedText& entry : entries) {
    if (!list.empty()) list += "|";
    list += monthLine(ImportedEntry{Category::Birthday, entry.date, entry.text}).substr(1);
  }
  return list;
}

struct DateCase {
  const char* field;
  const char* date;  // "MMDD", or empty for a field that names no one day
};

void PrintTo(const DateCase& c, std::ostream* out) { *out << '"' << c.field << '"'; }

class DateFields : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateFields, NameOneDayOrNone) {
  std::optional<MonthDay> date = fixedDateOf(GetParam().field);
  std::string found =
      date ? monthLine(ImportedEntry{Category::Birthday, *date, ""}).substr(1, 4) : std::string();
  EXPECT_EQ(found, GetParam().date) << GetParam().field;
}

INSTANTIATE_TEST_SUITE_P(
    CalendarFormat, DateFields,
    ::testing::Values(DateCase{"07/04", "0704"}, DateCase{"7/4", "0704"}, DateCase{"12/31", "1231"},
                      DateCase{"02/29", "0229"}, DateCase{"25/12", "1225"}, DateCase{"Jul 4", "0704"},
                      DateCase{"Jul 04", "0704"}, DateCase{"July 4", "0704"}, DateCase{"jul/04", "0704"},
                      DateCase{"Jul. 4", "0704"}, DateCase{"4 Jul", "0704"}, DateCase{"Jun  9 ", "0609"},
                      DateCase{"SEPTEMBER 30", "0930"}, DateCase{"02/30", ""}, DateCase{"04/31", ""},
                      DateCase{"13/13", ""}, DateCase{"00/10", ""}, DateCase{"Easter", ""},
                      DateCase{"Easter-2", ""}, DateCase{"Paskha+49", ""}, DateCase{"May Sun+2", ""},
                      DateCase{"10/SundayLast", ""}, DateCase{"Oct/SatSecond-2", ""},
                      DateCase{"11/Wed+3", ""}, DateCase{"Thursday", ""}, DateCase{"*/15", ""},
                      DateCase{"15 *", ""}, DateCase{"12/15*", ""}, DateCase{"Apr", ""}, DateCase{"06", ""},
                      DateCase{"Jul 4 1776", ""}, DateCase{"Juli 4", ""}, DateCase{"007/04", ""},
                      DateCase{"", ""}));

struct LinesCase {
  const char* name;
  const char* calendar;
  const char* entries;  // as listed()
  int skipped;
};

void PrintTo(const LinesCase& c, std::ostream* out) { *out << c.name; }

class CalendarLines : public ::testing::TestWithParam<LinesCase> {};

TEST_P(CalendarLines, BecomeEntries) {
  CalendarRead read = readCalendar("/cal/test", sourceOf({{"/cal/test", GetParam().calendar}}), "/lib");
  EXPECT_EQ(listed(read.entries), GetParam().entries);
  EXPECT_EQ(read.skipped, GetParam().skipped);
  EXPECT_TRUE(read.problems.empty());
}

INSTANTIATE_TEST_SUITE_P(
    CalendarFormat, CalendarLines,
    ::testing::Values(
        LinesCase{"Numeric", "07/04\tIndependence Day\n12/25\tChristmas\n",
                  "0704 Independence Day|1225 Christmas", 0},
        LinesCase{"MonthNames", "Jul 4\tA\nJul 04\tB\nJuly 4\tC\n4 Jul\tD\n", "0704 A|0704 B|0704 C|0704 D",
                  0},
        LinesCase{"Continuation",
                  "01/02\tCanada and the United States agree\n\tNiagara Falls, 1929\n01/03\tNext\n",
                  "0102 Canada and the United States agree Niagara Falls, 1929|0103 Next", 0},
        LinesCase{"BlanksAroundTexts", "01/01\t\t Salinger born,  1919  \n", "0101 Salinger born,  1919", 0},
        LinesCase{"TabInsideText", "01/01\tone\ttwo\n", "0101 one\ttwo", 0},
        LinesCase{"CrLfLines", "01/01\tone\r\n\ttwo\r\n", "0101 one two", 0},
        LinesCase{"BlockComments",
                  "/*\n * 01/01\tin the header\n */\n02/01\tkept /* note */\n/* 03/01\tgone\n"
                  "04/01\tgone too */\n05/01\tafter\n",
                  "0201 kept|0501 after", 0},
        LinesCase{"LineComments",
                  "06/01\tShow Day\t\t// Thursday before\n// 07/01\tgone\n08/01\tsee http://a.b\n",
                  "0601 Show Day|0801 see http://a.b", 0},
        LinesCase{"PreprocessorAndSettings",
                  "#ifndef _c_\n#define\t_c_\n#undef unix\nLANG=UTF-8\nEaster=Ostern\n09/01\tA\n#endif /* "
                  "!_c_ */\n",
                  "0901 A", 0},
        LinesCase{"FloatingDatesSkippedAndCounted",
                  "Easter-2\tGood Friday\nMay Sun+2\tMother's Day\n01/MonThird\tKing Day\n03/20*\tEquinox\n"
                  "* 15\tIdes\nThursday\tWeekly\nApr\tWorld fair, 1958\n",
                  "", 7},
        LinesCase{"ContinuationOfASkippedEntryGoesWithIt", "01/01\tA\nEaster\tB\n\tmore of B\n", "0101 A", 1},
        LinesCase{"EntryWithoutTextSkipped", "01/01\t\n01/02\t \n\tbut a second line\n",
                  "0102 but a second line", 1},
        LinesCase{"LinesWithoutATabAreNoEntries", "01/01 no tab\n\n   \n", "", 0}));

TEST(CalendarIncludes, AreFoundBesideTheIncluderThenInTheLibraryAndReadOnce) {
  std::map<std::string, std::string> files{
      {"/cal/main",
       "01/01\tmain\n#include <sub.cal>\n#include \"/lib/lib.cal\"\n#include <sub.cal>\n02/01\tend\n"},
      {"/cal/sub.cal", "01/02\tsub\n#include <lib.cal>\n#include <main>\n"},
      {"/lib/lib.cal", "01/03\tlib\n"}};
  CalendarRead read = readCalendar("/cal/main", sourceOf(files), "/lib");
  EXPECT_EQ(listed(read.entries), "0101 main|0102 sub|0103 lib|0201 end");
  EXPECT_TRUE(read.problems.empty());
}

TEST(CalendarIncludes, TheIncludersDirectoryComesFirst) {
  CalendarRead read = readCalendar(
      "/cal/main",
      sourceOf({{"/cal/main", "#include <x>\n"}, {"/cal/x", "01/01\tmine\n"}, {"/lib/x", "01/01\tlib\n"}}),
      "/lib");
  EXPECT_EQ(listed(read.entries), "0101 mine");
}

TEST(CalendarIncludes, WhatCannotBeReadIsAProblemNamingIt) {
  CalendarRead read = readCalendar(
      "/cal/main", sourceOf({{"/cal/main", "01/01\tA\n#include <gone.cal>\n#include\n#include foo\n"}}),
      "/lib");
  EXPECT_EQ(read.problems, (std::vector<std::string>{"/cal/main:2: cannot find the included file <gone.cal>",
                                                     "/cal/main:3: \"#include\" without a <file> name",
                                                     "/cal/main:4: \"#include\" without a <file> name"}));
  EXPECT_EQ(readCalendar("/cal/none", sourceOf({}), "/lib").problems,
            std::vector<std::string>{"cannot read /cal/none"});
}

struct TextCase {
  const char* utf8;
  const char* cp437;
};

void PrintTo(const TextCase& c, std::ostream* out) {
  for (unsigned char byte : std::string_view(c.utf8)) {
    if (byte >= 0x20 && byte < 0x7F)
      *out << byte;
    else
      *out << "\\x" << std::hex << static_cast<int>(byte) << std::dec;
  }
}

class Cp437Texts : public ::testing::TestWithParam<TextCase> {};

TEST_P(Cp437Texts, AreConverted) { EXPECT_EQ(toCp437(GetParam().utf8), GetParam().cp437) << GetParam().utf8; }

INSTANTIATE_TEST_SUITE_P(
    Characters, Cp437Texts,
    ::testing::Values(
        TextCase{"plain ASCII, 1901", "plain ASCII, 1901"}, TextCase{"Caf\xc3\xa9", "Caf\x82"},  // e acute
        TextCase{"M\xc3\xbcnchen", "M\x81nchen"},  // u diaeresis
        TextCase{"Stra\xc3\x9f"
                 "e \xc3\x85"
                 "ngstr\xc3\xb6m",
                 "Stra\xe1"
                 "e \x8f"
                 "ngstr\x94m"},
        TextCase{"Szent Istv\xc3\xa1n, els\xc5\x91", "Szent Istv\xa0n, elso"},  // o double acute
        TextCase{"\xc5\x81\xc3\xb3"
                 "d\xc5\xba",
                 "L\xa2"
                 "dz"},
        TextCase{"Bucure\xc8\x99ti", "Bucuresti"},
        TextCase{"1914\xe2\x80\x94"
                 "1918 \xe2\x80\x9cWar\xe2\x80\x9d \xe2\x82\xac"
                 "5\xe2\x80\xa6",
                 "1914--1918 \"War\" EUR5..."},
        TextCase{"\xd0\x9f\xd0\xb0\xd1\x81\xd1\x85\xd0\xb0", "Paskha"},
        TextCase{"\xd0\x92\xd0\xb5\xd0\xbb\xd0\xb8\xd0\xba\xd0\xb4\xd0\xb5\xd0\xbd\xd1\x8c", "Velikden"},
        TextCase{"\xe0\xb8\x99\xe0\xb8\xb2 Thai", "?? Thai"},
        TextCase{"e\xcc\x81"
                 "t\xc3\xa9",
                 "et\x82"},  // a combining accent
        TextCase{"one\ttwo\x1a", "one two "}, TextCase{"Caf\xe9 Latin-1", "Caf\x82 Latin-1"},  // not UTF-8
        TextCase{"\xc0\xaf overlong", "A- overlong"}));

/// The calendar files of a small import, and what it makes of them.
class SmallImport : public ::testing::Test {
 protected:
  std::map<std::string, std::string> files{
      {"/in/birthdays",
       "07/04\tLouis Armstrong, trumpeter, 1901\n07/02\tThurgood Marshall, 1908\nJul 4\tStephen Foster, "
       "1826\n"
       "08/01\tHerman Melville, 1819\n"},
      {"/in/events",
       "07/04\tCloudy, 76 degrees, Philadelphia PA, 1776\n07/20\tPeople walk\n\ton the Moon, 1969\n"},
      {"/in/celebrations",
       "/* every year */\n07/14\tF\xc3\xaate nationale\n07/04\tIndependence Day\nEaster\tEaster Sunday\n"}};
  // Given with the celebrations first: categories still come in B, E, C order.
  std::vector<InputFile> inputs{{Category::Celebration, "/in/celebrations"},
                                {Category::Birthday, "/in/birthdays"},
                                {Category::Event, "/in/events"}};
};

TEST_F(SmallImport, MakesMonthFilesByDayThenCategoryThenInputOrder) {
  Imported imported = importCalendars(inputs, sourceOf(files), "/lib");
  EXPECT_EQ(monthFileBytes(imported.entries, 7),
            "B0702 Thurgood Marshall, 1908\r\n"
            "B0704 Louis Armstrong, trumpeter, 1901\r\n"
            "B0704 Stephen Foster, 1826\r\n"
            "E0704 Cloudy, 76 degrees, Philadelphia PA, 1776\r\n"
            "C0704  Independence Day\r\n"
            "C0714  F\x88te nationale\r\n"
            "E0720 People walk on the Moon, 1969\r\n");
  EXPECT_EQ(monthFileBytes(imported.entries, 8), "B0801 Herman Melville, 1819\r\n");
  EXPECT_EQ(monthFileBytes(imported.entries, 6), "");
  EXPECT_EQ(summaryOf(imported),
            "birthdays written:    4\n"
            "events written:       2\n"
            "celebrations written: 2\n"
            "entries skipped:      1 (no fixed day of the year, or no text)\n");
}

TEST_F(SmallImport, StopsOnAnyProblemOfAnyInput) {
  files["/in/events"] += "#include <missing>\n";
  inputs.push_back({Category::Event, "/in/nowhere"});
  EXPECT_EQ(importCalendars(inputs, sourceOf(files), "/lib").problems,
            (std::vector<std::string>{"/in/events:4: cannot find the included file <missing>",
                                      "cannot read /in/nowhere"}));
}

/// An import into a scratch directory that already holds a July file under
/// a lower-case name, as an operator's copy might.
class ImportIntoDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch.write("in.cal", "07/04\tNathaniel Hawthorne, 1804\n");
    scratch.write("out/jul.dat", "B0704 old\r\n");
    options.outputDirectory = scratch.hostPath("out");
    options.inputs = {{Category::Birthday, scratch.hostPath("in.cal")}};
  }

  int import() {
    out.str("");
    errors.str("");
    return runImport(options, out, errors, "/nowhere");
  }

  e2e::Scratch scratch;
  ImportOptions options;
  std::ostringstream out, errors;
};

TEST_F(ImportIntoDirectory, RefusesToReplaceAMonthFileWithoutForce) {
  EXPECT_EQ(import(), 1);
  EXPECT_EQ(errors.str(), "almanac-import: " + scratch.hostPath("out/jul.dat") +
                              " is there already; --force replaces it\n");
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(scratch.tree(), (std::vector<std::string>{"in.cal", "out/", "out/jul.dat"}));
  EXPECT_EQ(scratch.read("out/jul.dat"), "B0704 old\r\n");
}

TEST_F(ImportIntoDirectory, WithForceReplacesTheFileInItsOwnEntryAndMakesTheOthers) {
  options.force = true;
  EXPECT_EQ(import(), 0);
  EXPECT_EQ(errors.str(), "");
  EXPECT_EQ(out.str(),
            "birthdays written:    1\n"
            "events written:       0\n"
            "celebrations written: 0\n"
            "entries skipped:      0 (no fixed day of the year, or no text)\n");
  EXPECT_EQ(scratch.tree(), (std::vector<std::string>{
                                "in.cal", "out/", "out/APR.DAT", "out/AUG.DAT", "out/DEC.DAT", "out/FEB.DAT",
                                "out/JAN.DAT", "out/JUN.DAT", "out/MAR.DAT", "out/MAY.DAT", "out/NOV.DAT",
                                "out/OCT.DAT", "out/SEP.DAT", "out/jul.dat"}));
  EXPECT_EQ(scratch.read("out/jul.dat"), "B0704 Nathaniel Hawthorne, 1804\r\n");
  EXPECT_EQ(scratch.read("out/JAN.DAT"), "");
}

TEST_F(ImportIntoDirectory, WritesNothingWhenAnInputCannotBeRead) {
  options.force = true;
  options.inputs.push_back({Category::Event, scratch.hostPath("missing.cal")});
  EXPECT_EQ(import(), 1);
  EXPECT_EQ(errors.str(), "almanac-import: cannot read " + scratch.hostPath("missing.cal") + "\n");
  EXPECT_EQ(scratch.tree(), (std::vector<std::string>{"in.cal", "out/", "out/jul.dat"}));
}

TEST_F(ImportIntoDirectory, LeavesEveryFileAsItWasWhenOneCannotBeWritten) {
  options.force = true;
  scratch.makeDirectory("out/MAY.$$$");  // where the May file would be written first
  EXPECT_EQ(import(), 1);
  EXPECT_EQ(errors.str(), "almanac-import: cannot write " + scratch.hostPath("out/MAY.$$$") + "\n");
  EXPECT_EQ(scratch.tree(), (std::vector<std::string>{"in.cal", "out/", "out/MAY.$$$/", "out/jul.dat"}));
  EXPECT_EQ(scratch.read("out/jul.dat"), "B0704 old\r\n");
}

struct OptionsCase {
  std::vector<std::string> arguments;
  const char* problem;
};

void PrintTo(const OptionsCase& c, std::ostream* out) { *out << ::testing::PrintToString(c.arguments); }

class CommandLines : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(CommandLines, AreRefusedWithTheirProblem) {
  EXPECT_EQ(parseOptions(GetParam().arguments).problem, GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(
    Problems, CommandLines,
    ::testing::Values(OptionsCase{{}, "no calendar file given"},
                      OptionsCase{{"--force", "--output", "x"}, "no calendar file given"},
                      OptionsCase{{"--events"}, "--events needs a value"},
                      OptionsCase{{"--events", "a", "--output"}, "--output needs a value"},
                      OptionsCase{{"--events", "a", "b"}, "unknown argument b"},
                      OptionsCase{{"-f", "--events", "a"}, "unknown argument -f"}));

TEST(CommandLine, KeepsEveryInputInOrderWithItsCategory) {
  ParsedOptions parsed = parseOptions({"--events", "h1", "--force", "--birthdays", "b", "--output", "out",
                                       "--celebrations", "c", "--events", "h2"});
  ASSERT_EQ(parsed.problem, "");
  EXPECT_TRUE(parsed.options.force);
  EXPECT_EQ(parsed.options.outputDirectory, "out");
  std::vector<std::pair<Category, std::string>> inputs;
  for (const InputFile& input : parsed.options.inputs) inputs.emplace_back(input.category, input.path);
  EXPECT_EQ(inputs, (std::vector<std::pair<Category, std::string>>{{Category::Event, "h1"},
                                                                   {Category::Birthday, "b"},
                                                                   {Category::Celebration, "c"},
                                                                   {Category::Event, "h2"}}));
  EXPECT_EQ(parseOptions({}).options.outputDirectory, ".");
  EXPECT_TRUE(parseOptions({"--help"}).options.help);
}

/// The calendar files that Debian's calendar package installs.
class RealCalendars : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"birthday", "history", "holiday"})
      if (!std::filesystem::exists(std::string(kCalendarLibrary) + "/calendar." + name))
        GTEST_SKIP() << "calendar." << name << " is not installed";
  }

  e2e::Outcome import(std::vector<std::string> extra = {}) const {
    std::string library = std::string(kCalendarLibrary) + "/calendar.";
    e2e::Environment environment;
    environment.arguments = {"--birthdays",       library + "birthday", "--events",
                             library + "history", "--celebrations",     library + "holiday"};
    environment.arguments.insert(environment.arguments.end(), extra.begin(), extra.end());
    return scratch.run(e2e::builtProgram("almanac-import"), environment);
  }

  /// The lines of the July file for 4 July.
  std::string fourthOfJuly() const {
    std::istringstream lines(scratch.read("JUL.DAT").value_or(""));
    std::string found;
    for (std::string line; std::getline(lines, line);)
      if (line.substr(1, 4) == "0704") found += line + "\n";
    return found;
  }

  e2e::Scratch scratch;
};

TEST_F(RealCalendars, ImportIntoTheCurrentDirectoryAndNeedForceTheSecondTime) {
  e2e::Outcome first = import();
  EXPECT_EQ(first.status, 0);
  EXPECT_EQ(first.output,
            "birthdays written:    323\n"
            "events written:       680\n"
            "celebrations written: 543\n"
            "entries skipped:      28 (no fixed day of the year, or no text)\n");
  EXPECT_EQ(scratch.tree(),
            (std::vector<std::string>{"APR.DAT", "AUG.DAT", "DEC.DAT", "FEB.DAT", "JAN.DAT", "JUL.DAT",
                                      "JUN.DAT", "MAR.DAT", "MAY.DAT", "NOV.DAT", "OCT.DAT", "SEP.DAT"}));
  EXPECT_EQ(fourthOfJuly(),
            "B0704 Nathaniel Hawthorne born in Salem, Massachusetts, 1804\r\n"
            "B0704 John Adams and Thomas Jefferson die on same day, 1826\r\n"
            "E0704 Battles of Vicksburg and Gettysburg won by Union forces, 1863\r\n"
            "E0704 Cloudy, 76 degrees, Philadelphia PA, 1776\r\n"
            "E0704 New York abstains on Declaration of Independence vote, 1776\r\n"
            "E0704 Thoreau enters woods, 1845\r\n"
            "C0704  Caribbean Day in Guyana\r\n"
            "C0704  Constitution Day in Cayman Islands\r\n"
            "C0704  Family Day in Lesotho\r\n"
            "C0704  Heroes Day in Zambia\r\n"
            "C0704  Kadooment Day in Barbados\r\n"
            "C0704  Philippine-American Friendship Day in the Philippines\r\n"
            "C0704  Warriors Day (2 days) in Yugoslavia\r\n");

  std::map<std::string, std::string> before = scratch.snapshot();
  e2e::Outcome second = import();
  EXPECT_EQ(second.status, 1);
  EXPECT_EQ(second.output, "");
  EXPECT_EQ(scratch.snapshot(), before);

  EXPECT_EQ(import({"--force"}).status, 0);
  EXPECT_EQ(scratch.snapshot(), before);
}

}  // namespace
}  // namespace almanac::importer
