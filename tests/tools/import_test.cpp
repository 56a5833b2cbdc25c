/*
 * Tests a program that turns calendar text files into one data file per month, working up from
 * single dates to whole runs. A calendar goes through readCalendar, which takes its file access as
 * a function, so the tests feed it either an in-memory map or real files. importCalendars joins
 * the calendars of several inputs, fitToWidth then measures or shortens the entries, and
 * monthEntries with monthFileBytes gives the bytes of a month, while listingOf and summaryOf
 * describe what happened on the way. runImport does all of this and writes the files, so its tests
 * compare a scratch directory before and after. The expected texts are exact, down to blanks, line
 * ends and line numbers, and have to change together with the program's wording.
 */
#include "almanac-import/import.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <map>
#include <sstream>

#include "almanac-import/calendar_date.h"
#include "almanac-import/calendar_file.h"
#include "almanac-import/cp437.h"
#include "almanac-import/month_lines.h"
#include "almanac-import/options.h"
#include "almanac-import/report.h"
#include "support/harness.h"
#include "support/named_case.h"

namespace almanac::importer {
namespace {

/// Calendar files by host path, for reading without a disk; each file is
/// a file of its own.
FileSource sourceOf(const std::map<std::string, std::string>& files) {
  // The map is captured by value because callers pass temporaries, which are gone by the time the
  // returned function runs.
  return [files](const std::string& path, std::optional<unsigned>) -> std::variant<WholeFile, ReadRefusal> {
    auto file = files.find(path);
    // The true flag goes with a file that is not there: an include refused this way is reported as
    // "cannot find", while a file that exists but cannot be opened is reported as "cannot open".
    if (file == files.end()) return ReadRefusal{true, "no such file or directory"};
    // The pair is the file's identity, here a constant 1 and the position of the path in the
    // sorted map. Asking twice for one path gives the same identity, which the read-once and loop
    // checks rely on, and two paths never share one.
    return WholeFile{file->second, {1, static_cast<unsigned long long>(std::distance(files.begin(), file))}};
  };
}

/// "MMDD text" for each entry, joined by "|"; "MMDD-DD/W text" for a weekday date.
std::string listed(const std::vector<DatedText>& entries) {
  std::string list;
  for (const DatedText& entry : entries) {
    if (!list.empty()) list += "|";
    const CalendarDate& date = entry.date;
    // The entry is built as a birthday without a weekday so that monthLine gives letter, MMDD, one
    // blank and the text; a celebration would have one more column before its text. substr(1)
    // drops the letter, so "B0704 A" is listed as "0704 A".
    list += monthLine(ImportedEntry{Category::Birthday, {date.month, date.firstDay}, std::nullopt, entry.text, {}}).substr(1);
    // The range is put in afterwards, counted back from the end of the whole list so that earlier
    // entries do not matter. For "0508 Mother's Day" the place is just before the blank, which
    // gives "0508-14/0 Mother's Day". A last day below 10 gets a leading zero, as in "0502-08/5".
    if (date.weekday)
      list.insert(list.size() - entry.text.size() - 1, "-" + std::string(date.lastDay < 10 ? "0" : "") +
                                                           std::to_string(date.lastDay) + "/" + std::to_string(*date.weekday));
  }
  return list;
}

/// "place reason" for each skipped line, joined by "|".
std::string skippedOf(const std::vector<SkippedLine>& skipped) {
  std::string list;
  // The number is that of the line in its own file, so a test can tell which of several lines with
  // the same reason was skipped.
  for (const SkippedLine& line : skipped) list += (list.empty() ? "" : "|") + std::to_string(line.place.line) + " " + std::string(reasonText(line.reason));
  return list;
}

// A weekday date is written as its first day, the last day it can fall on, and the weekday from 0
// for Sunday to 6 for Saturday. "1122-28/4" is thus the Thursday between 22 and 28 November.
struct DateCase {
  const char* field;
  const char* date;  // "MMDD", "MMDD-DD/W" for a weekday date, or why it is none
};

// googletest finds this by argument-dependent lookup and prints the date field with it; otherwise
// a failing case would be shown as the raw bytes of its two pointers.
void PrintTo(const DateCase& c, std::ostream* out) { *out << '"' << c.field << '"'; }

class DateFields : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateFields, NameTheirDaysOrWhyNone) {
  // Every case shares these words: "ru" makes the Russian month names known, and "pasen" is an
  // additional name for Easter. "Pasen+1" matches it despite the capital, while "Paskha+49" is
  // recognised without being given here.
  std::variant<CalendarDate, SkipReason> date = calendarDateOf(GetParam().field, DateWords{"ru", {"pasen"}});
  std::string found;
  if (const CalendarDate* day = std::get_if<CalendarDate>(&date)) {
    // An empty text leaves just the date and the blank after it, "0704 ", and pop_back takes that
    // blank off. This reuses the notation of listed() instead of writing a second one.
    found = listed({DatedText{*day, "", {}}});
    found.pop_back();
  } else {
    found = reasonText(std::get<SkipReason>(date));
  }
  EXPECT_EQ(found, GetParam().date) << GetParam().field;
}

// These repeat the wording of reasonText letter by letter, since the tests compare the full
// strings.
constexpr const char* kMoves = "moves with the year (Easter and its kin)";
constexpr const char* kRepeats = "repeats every month or every week";
constexpr const char* kOneYear = "a date of one year only (marked *)";
// "13/13" ends here because neither number can be a month, whereas "25/12" is accepted with the
// day first. So do "007/04" with its three digits, "Jul 4 1776" with a third part, and names
// outside the known languages such as "Juli".
constexpr const char* kNoDate = "no date that the importer knows";
// The day is checked against the longest form of the month: 02/29 is a date, 02/30 and 04/31 are
// not.
constexpr const char* kNoSuchDay = "a day the month never has";
constexpr const char* kNoDay = "a month without a day";
// Moving a weekday date by days can push it over the edge of the month. The first Saturday of
// October is the 1st to the 7th; two days earlier is -1 to 5, which lies in September in some
// years, so the date is refused as a whole. The second Saturday less two stays inside, at 6 to 12,
// and becomes a Thursday.
constexpr const char* kOutside = "falls in another month in some years";

// The nth weekday falls on days 7(n-1)+1 to 7n, so ThuFourth is 22-28, and a fifth one is cut off
// by the month's end: 29-31 in January, only the 29th in February. The last weekday covers the
// final seven days, 25-31 in May. February needs eight, 22-29, because the last Monday is 22-28 in
// a common year and 23-29 in a leap year. "Sun+2" and "Sun-1" count from the start and from the
// end of the month, as "Second" and "Last" do.
INSTANTIATE_TEST_SUITE_P(
    CalendarFormat, DateFields,
    ::testing::Values(DateCase{"07/04", "0704"}, DateCase{"7/4", "0704"}, DateCase{"12/31", "1231"},
                      DateCase{"02/29", "0229"}, DateCase{"25/12", "1225"}, DateCase{"Jul 4", "0704"},
                      DateCase{"Jul 04", "0704"}, DateCase{"July 4", "0704"}, DateCase{"jul/04", "0704"},
                      DateCase{"Jul. 4", "0704"}, DateCase{"4 Jul", "0704"}, DateCase{"Jun  9 ", "0609"},
                      DateCase{"SEPTEMBER 30", "0930"}, DateCase{"Sept 30", "0930"}, DateCase{"02/30", kNoSuchDay},
                      DateCase{"04/31", kNoSuchDay}, DateCase{"13/13", kNoDate}, DateCase{"00/10", kNoDate},
                      DateCase{"Easter", kMoves}, DateCase{"Easter-2", kMoves}, DateCase{"Paskha+49", kMoves},
                      DateCase{"Pasen+1", kMoves}, DateCase{"ChineseNewYear", kMoves},
                      DateCase{"11/ThuFourth", "1122-28/4"}, DateCase{"05/MonLast", "0525-31/1"},
                      DateCase{"02/MonLast", "0222-29/1"}, DateCase{"01/MonThird", "0115-21/1"},
                      DateCase{"10/SundayLast", "1025-31/0"}, DateCase{"May Sun+2", "0508-14/0"},
                      DateCase{"11/Wed+3", "1115-21/3"}, DateCase{"06/Sun-1", "0624-30/0"},
                      DateCase{"06/Sun-2", "0617-23/0"}, DateCase{"SunThird Sep", "0915-21/0"},
                      DateCase{"Oct/SatSecond-2", "1006-12/4"}, DateCase{"Oct/SatFirst-2", kOutside},
                      DateCase{"May/ThuFirst+1", "0502-08/5"}, DateCase{"08/LastSun", "0825-31/0"},
                      DateCase{"01/MonFifth", "0129-31/1"}, DateCase{"02/MonFifth", "0229-29/1"},
                      DateCase{"Thursday", kRepeats}, DateCase{"*/15", kRepeats}, DateCase{"15 *", kRepeats},
                      DateCase{"12/15*", kOneYear}, DateCase{"10 \xd1\x81\xd0\xb5\xd0\xbd\xd1\x82.*", kOneYear},
                      DateCase{"Apr", kNoDay}, DateCase{"06", kNoDate}, DateCase{"Jul 4 1776", kNoDate},
                      DateCase{"Juli 4", kNoDate}, DateCase{"007/04", kNoDate}, DateCase{"10/NedjeljaLast", kNoDate},
                      DateCase{"10/MonSixth", kNoDate}, DateCase{"", kNoDate},
                      DateCase{"9 \xd0\xbc\xd0\xb0\xd1\x8f", "0509"},                       // 9 мая
                      DateCase{"12 \xd1\x8f\xd0\xbd\xd0\xb2.", "0112"},                     // 12 янв.
                      DateCase{"7 \xd0\x9d\xd0\x9e\xd0\xaf\xd0\x91.", "1107"}));       // 7 НОЯБ.

// The name that comes first in each initialiser belongs to the base class, so the fields here
// follow it.
struct LinesCase : e2e::NamedCase {
  const char* calendar;
  const char* entries;  // as listed()
  const char* skipped;  // as skippedOf()
  // The path is more than a label: a directory such as ru_RU in it makes that language's month
  // names known without a LANG line, which the last case uses.
  const char* path = "/cal/test";
};

class CalendarLines : public ::testing::TestWithParam<LinesCase> {};

// Each calendar is the only file of its source. Lines that are skipped must not show up as
// problems, because a problem stops an import and a skipped line does not.
TEST_P(CalendarLines, BecomeEntries) {
  CalendarRead read = readCalendar(GetParam().path, sourceOf({{GetParam().path, GetParam().calendar}}), "/lib");
  EXPECT_EQ(listed(read.entries), GetParam().entries);
  EXPECT_EQ(skippedOf(read.skipped), GetParam().skipped);
  EXPECT_TRUE(read.problems.empty());
}

INSTANTIATE_TEST_SUITE_P(
    CalendarFormat, CalendarLines,
    ::testing::Values(
        LinesCase{"Numeric", "07/04\tIndependence Day\n12/25\tChristmas\n",
                  "0704 Independence Day|1225 Christmas", ""},
        LinesCase{"MonthNames", "Jul 4\tA\nJul 04\tB\nJuly 4\tC\n4 Jul\tD\n", "0704 A|0704 B|0704 C|0704 D",
                  ""},
        LinesCase{"Continuation",
                  "01/02\tCanada and the United States agree\n\tNiagara Falls, 1929\n01/03\tNext\n",
                  "0102 Canada and the United States agree Niagara Falls, 1929|0103 Next", ""},
        LinesCase{"BlanksAroundTexts", "01/01\t\t Salinger born,  1919  \n", "0101 Salinger born,  1919", ""},
        LinesCase{"TabInsideText", "01/01\tone\ttwo\n", "0101 one\ttwo", ""},
        LinesCase{"CrLfLines", "01/01\tone\r\n\ttwo\r\n", "0101 one two", ""},
        LinesCase{"BlockComments",
                  "/*\n * 01/01\tin the header\n */\n02/01\tkept /* note */\n/* 03/01\tgone\n"
                  "04/01\tgone too */\n05/01\tafter\n",
                  "0201 kept|0501 after", ""},
        LinesCase{"LineComments",
                  "06/01\tShow Day\t\t// Thursday before\n// 07/01\tgone\n08/01\tsee http://a.b\n",
                  "0601 Show Day|0801 see http://a.b", ""},
        LinesCase{"PreprocessorAndSettings",
                  "#ifndef _c_\n#define\t_c_\n#undef unix\nLANG=UTF-8\nEaster=Ostern\n09/01\tA\n#endif /* "
                  "!_c_ */\n",
                  "0901 A", ""},
        LinesCase{"WeekdayDatesPlacedOthersSkipped",
                  "Easter-2\tGood Friday\nMay Sun+2\tMother's Day\n01/MonThird\tKing Day\n03/20*\tEquinox\n"
                  "* 15\tIdes\nThursday\tWeekly\nApr\tWorld fair, 1958\nOct/SatFirst-2\tEarly\n",
                  "0508-14/0 Mother's Day|0115-21/1 King Day",
                  "1 moves with the year (Easter and its kin)|4 a date of one year only (marked *)|"
                  "5 repeats every month or every week|6 repeats every month or every week|7 a month without a day|"
                  "8 falls in another month in some years"},
        LinesCase{"NamesGivenToEasterBySettings", "Easter=Ostern\nOstern+1\tOstermontag\nOsterhase\tno feast\n", "",
                  "2 moves with the year (Easter and its kin)|3 no date that the importer knows"},
        LinesCase{"ContinuationOfASkippedEntryGoesWithIt", "01/01\tA\nEaster\tB\n\tmore of B\n", "0101 A",
                  "2 moves with the year (Easter and its kin)"},
        LinesCase{"EntryWithoutTextSkipped", "01/01\t\n01/02\t \n\tbut a second line\n",
                  "0102 but a second line", "1 no text"},
        LinesCase{"ByteOrderMarkTakenOff", "\xEF\xBB\xBF" "01/01\tA\n", "0101 A", ""},
        LinesCase{"DateAndTextSeparatedByBlanks",
                  "01/01 no tab\nJul 4  two words\nMay Sun+2 three words\nEaster Sunday\n02/02\nnot a date at all\n\n   \n",
                  "0101 no tab|0704 two words|0508-14/0 three words",
                  "4 moves with the year (Easter and its kin)|5 no text|6 no date that the importer knows"},
        LinesCase{"RussianMonthNamesAfterLang",
                  "12 \xd1\x8f\xd0\xbd\xd0\xb2.\tbefore\nLANG=ru_RU.UTF-8\n12 \xd1\x8f\xd0\xbd\xd0\xb2.\tafter\n",
                  "0112 after", "1 no date that the importer knows"},
        LinesCase{"RussianMonthNamesInALocaleDirectory", "9 \xd0\xbc\xd0\xb0\xd1\x8f\t\xd0\x94\xd0\xb5\xd0\xbd\xd1\x8c\n",
                  "0509 \xd0\x94\xd0\xb5\xd0\xbd\xd1\x8c", "", "/cal/ru_RU/calendar.common"}));

TEST(CalendarFormat, NotesTheLinesItReadDespiteTheFormat) {
  // The byte order mark is a literal of its own because a hex escape takes in all hex digits that
  // follow; joined to "01/01" it would swallow the "01".
  CalendarRead read = readCalendar(
      "/cal/test", sourceOf({{"/cal/test", "\xEF\xBB\xBF" "01/01\tA\n01/02 B\n01/03\tC\n"}}), "/lib");
  // The check is an ASSERT because the lines below index into the vector, which must hold both
  // elements first.
  ASSERT_EQ(read.handled.size(), 2u);
  EXPECT_EQ(read.handled[0].place.text(), "/cal/test:1");
  EXPECT_EQ(read.handled[0].handling, Handling::ByteOrderMark);
  EXPECT_EQ(read.handled[1].place.text(), "/cal/test:2");
  EXPECT_EQ(read.handled[1].handling, Handling::BlankSeparated);
  // All three lines count as read, whether or not they needed special handling.
  EXPECT_EQ(read.linesRead, 3u);
  EXPECT_EQ(read.entries[2].place.text(), "/cal/test:3");
}

TEST(CalendarIncludes, AreFoundBesideTheIncluderThenInTheLibraryAndReadOnce) {
  // Both directories are used: sub.cal lies beside main, while <lib.cal> is missing in /cal and is
  // taken from /lib. main then names lib.cal again by its full path in quotes and sub.cal a second
  // time, and neither adds anything.
  std::map<std::string, std::string> files{
      {"/cal/main",
       "01/01\tmain\n#include <sub.cal>\n#include \"/lib/lib.cal\"\n#include <sub.cal>\n02/01\tend\n"},
      {"/cal/sub.cal", "01/02\tsub\n#include <lib.cal>\n"},
      {"/lib/lib.cal", "01/03\tlib\n"}};
  CalendarRead read = readCalendar("/cal/main", sourceOf(files), "/lib");
  // Included entries stand where the first include is, between the includer's own entries. This
  // order matters later, as it ranks entries of the same day.
  EXPECT_EQ(listed(read.entries), "0101 main|0102 sub|0103 lib|0201 end");
  EXPECT_TRUE(read.problems.empty());
  // Five lines of main, two of sub.cal and one of lib.cal make 8; a file included again adds no
  // lines.
  EXPECT_EQ(read.linesRead, 8u);
}

TEST(CalendarIncludes, TheIncludersDirectoryComesFirst) {
  // Both directories hold an x, with different texts, so the listed text shows which of the two
  // was opened.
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
  // Reading goes on after a bad include, so that one run names all of them. An include without a
  // name and one whose name lacks brackets or quotes get the same message.
  EXPECT_EQ(read.problems, (std::vector<std::string>{"/cal/main:2: cannot find the included file <gone.cal>",
                                                     "/cal/main:3: \"#include\" without a <file> name",
                                                     "/cal/main:4: \"#include\" without a <file> name"}));
  // For the file given first there is no includer to name, so the message has just the path and
  // the reason.
  EXPECT_EQ(readCalendar("/cal/none", sourceOf({}), "/lib").problems,
            std::vector<std::string>{"cannot open /cal/none: no such file or directory"});
}

// A file that is still being read and is included again is a loop, unlike one that was read to its
// end, which is passed over without a word. After the loop is found, neither sub.cal nor main is
// read further, so both "never" entries must be missing from the list.
TEST(CalendarIncludes, ALoopStopsAllReadingAtTheIncludeThatClosesIt) {
  CalendarRead read = readCalendar("/cal/main",
                                   sourceOf({{"/cal/main", "01/01\tmain\n#include <sub.cal>\n02/01\tnever\n"},
                                             {"/cal/sub.cal", "01/02\tsub\n#include <main>\n01/03\tnever\n"}}),
                                   "/lib");
  EXPECT_EQ(read.problems, std::vector<std::string>{
                               "/cal/sub.cal:2: <main> is /cal/main again, which is being read: the includes loop"});
  EXPECT_EQ(listed(read.entries), "0101 main|0102 sub");
}

TEST(CalendarIncludes, NestFiftyDeepAndNoDeeper) {
  // Builds f0 to f(files-1), each including the next, with a single entry in the last. The entry
  // is therefore read only if the whole chain was followed. With files = 3, f0 includes f1, f1
  // includes f2, and f2 holds the entry.
  auto chain = [](int files) {
    std::map<std::string, std::string> calendars;
    for (int i = 0; i + 1 < files; ++i) calendars["/cal/f" + std::to_string(i)] = "#include <f" + std::to_string(i + 1) + ">\n";
    calendars["/cal/f" + std::to_string(files - 1)] = "01/01\tdeep\n";
    return readCalendar("/cal/f0", sourceOf(calendars), "/lib");
  };
  // The starting file is not an include, hence the 1: 51 files mean 50 includes, the most that are
  // allowed.
  CalendarRead fifty = chain(1 + kDeepestInclude);
  EXPECT_TRUE(fifty.problems.empty());
  EXPECT_EQ(listed(fifty.entries), "0101 deep");
  CalendarRead deeper = chain(2 + kDeepestInclude);
  // One file more gives f0 to f51, and the include that goes too far is the one in f50. The names
  // are written out, so this line ties kDeepestInclude to 50.
  EXPECT_EQ(deeper.problems, std::vector<std::string>{"/cal/f50:1: <f51> would nest includes more than 50 deep"});
  EXPECT_TRUE(deeper.entries.empty());
}

/// Calendar files on disk, read as the program reads them.
class CalendarFilesOnDisk : public ::testing::Test {
 protected:
  // The library directory is one that is not expected to exist, so includes are found beside the
  // including file or not at all.
  CalendarRead read(const std::string& name) const { return readCalendar(scratch.hostPath(name), readCalendarFile, "/nowhere"); }

  // googletest builds the fixture anew for each test, so no test sees the files of another.
  e2e::Scratch scratch;
};

TEST_F(CalendarFilesOnDisk, AreKnownByTheirIdentityThroughDirectoryLinks) {
  scratch.write("top", "01/01\ttop\n#include <a/top>\n#include <b/top>\n");
  // Both links lead back to the directory they are in, so a/top is top itself under another path.
  // Comparing paths would see a new file at each level, a/top, then a/a/top and so on; comparing
  // identities finds the loop at the first include.
  ASSERT_EQ(symlink(".", scratch.hostPath("a").c_str()), 0);
  ASSERT_EQ(symlink(".", scratch.hostPath("b").c_str()), 0);
  EXPECT_EQ(read("top").problems,
            std::vector<std::string>{scratch.hostPath("top") + ":2: <a/top> is " + scratch.hostPath("top") +
                                     " again, which is being read: the includes loop"});
}

TEST_F(CalendarFilesOnDisk, ThatCannotBeReadAreProblemsSayingWhy) {
  scratch.makeDirectory("folder");
  // A plain open of a pipe for reading waits until something opens it for writing, and nothing
  // does here, so the test would hang if the reader did not refuse the pipe.
  ASSERT_EQ(mkfifo(scratch.hostPath("pipe").c_str(), 0600), 0);
  scratch.write("main", "#include <pipe>\n");
  EXPECT_EQ(read("folder").problems, std::vector<std::string>{"cannot open " + scratch.hostPath("folder") + ": is a directory"});
  EXPECT_EQ(read("pipe").problems, std::vector<std::string>{"cannot open " + scratch.hostPath("pipe") + ": not a regular file"});
  EXPECT_EQ(read("none").problems,
            std::vector<std::string>{"cannot open " + scratch.hostPath("none") + ": no such file or directory"});
  // The pipe was found, so the message says "cannot open the included file" with the full path,
  // not "cannot find" with the name in brackets.
  EXPECT_EQ(read("main").problems, std::vector<std::string>{scratch.hostPath("main") + ":1: cannot open the included file " +
                                                            scratch.hostPath("pipe") + ": not a regular file"});
}

struct TextCase {
  const char* utf8;
  const char* cp437;
};

// Prints a failing case with all bytes outside printable ASCII as \x and hex digits, so that it
// can be read whatever character set the terminal uses.
void PrintTo(const TextCase& c, std::ostream* out) {
  // The bytes are taken as unsigned: with a signed char, 0xC3 would be negative and its cast to
  // int would print as ffffffc3. std::dec after each byte keeps the stream decimal for whoever
  // writes to it next.
  for (unsigned char byte : std::string_view(c.utf8)) {
    if (byte >= 0x20 && byte < 0x7F)
      *out << byte;
    else
      *out << "\\x" << std::hex << static_cast<int>(byte) << std::dec;
  }
}

class Cp437Texts : public ::testing::TestWithParam<TextCase> {};

TEST_P(Cp437Texts, AreConverted) { EXPECT_EQ(toCp437(GetParam().utf8), GetParam().cp437) << GetParam().utf8; }

// A character that code page 437 has becomes its own byte, as e acute becomes 82. One that it
// lacks gets an ASCII form, which may be longer: a dash becomes "--", the euro sign "EUR". With no
// such form it becomes "?", one for each character and not for each byte. Bytes that are not valid
// UTF-8 are read one at a time as Latin-1, so the overlong C0 AF gives "A-". Several literals are
// split because a following letter such as "e" or "d" would be taken into the hex escape before
// it.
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
        TextCase{"\xd2\x9a\xd0\xb0\xd0\xb7\xd0\xb0\xd2\x9b\xd1\x81\xd1\x82\xd0\xb0\xd0\xbd \xd3\x98\xd2\xa3\xd3\xa9\xd2\xaf\xd2\xb1\xd2\xbb\xd2\x93",
                 "Qazaqstan Angouuhgh"},
        TextCase{"e\xcc\x81"
                 "t\xc3\xa9",
                 "et\x82"},  // a combining accent
        TextCase{"one\ttwo\x1a", "one two "}, TextCase{"Caf\xe9 Latin-1", "Caf\x82 Latin-1"},  // not UTF-8
        TextCase{"\xc0\xaf overlong", "A- overlong"}));

/// "ASCII forms, question marks, blanks" that cp437Changes() counts.
std::string changesOf(std::string_view utf8) {
  // The three numbers come out in the order ASCII forms, question marks, blanks, so "1 0 2" means
  // one ASCII form and two blanks.
  Cp437Changes changes = cp437Changes(utf8);
  return std::to_string(changes.asciiForms) + " " + std::to_string(changes.questionMarks) + " " +
         std::to_string(changes.blanks);
}

TEST(Characters, ThatAreWrittenOtherwiseAreCountedByHow) {
  EXPECT_EQ(changesOf("\xe0\xb8\x99\xe0\xb8\xb2 Thai"), "0 2 0");
  EXPECT_EQ(changesOf("\xe1\x83\x97\xe1\x83\x91\xe1\x83\x98\xe1\x83\x9a\xe1\x83\x98\xe1\x83\xa1\xe1\x83\x98"), "0 7 0");  // Georgian
  EXPECT_EQ(changesOf("\xd2\x9a\xd0\xb0\xd0\xb7\xd0\xb0\xd2\x9b\xd1\x81\xd1\x82\xd0\xb0\xd0\xbd"), "9 0 0");  // Kazakh, romanised
  // Counted are characters replaced, not characters written: the five Cyrillic letters and the
  // dash make 6, although they become "Paskha" and "--". The question mark that is in the text
  // already is not counted, and neither is the e acute, which has a byte of its own.
  EXPECT_EQ(changesOf("Caf\xc3\xa9, \xd0\x9f\xd0\xb0\xd1\x81\xd1\x85\xd0\xb0? 1914\xe2\x80\x94"), "6 0 0");
  // The accent that is left off counts as an ASCII form; the tab and the byte 1a are the two
  // blanks.
  EXPECT_EQ(changesOf("e\xcc\x81t\xc3\xa9 one\ttwo\x1a"), "1 0 2");  // a combining accent left off
  // A Latin-1 byte that ends up as a character of the code page is no change either.
  EXPECT_EQ(changesOf("Caf\xc3\xa9 M\xc3\xbcnchen, Caf\xe9 Latin-1"), "0 0 0");
}

/// The calendar files of a small import, and what it makes of them.
class SmallImport : public ::testing::Test {
 protected:
  // Not const, because tests append lines to these texts. The line numbers they expect build on
  // the lengths here: birthdays and events have 4 lines, celebrations 7, and the continuation in
  // events counts as a line.
  std::map<std::string, std::string> files{
      {"/in/birthdays",
       "07/04\tLouis Armstrong, trumpeter, 1901\n07/02\tThurgood Marshall, 1908\nJul 4\tStephen Foster, "
       "1826\n"
       "08/01\tHerman Melville, 1819\n"},
      {"/in/events",
       "07/04\tCloudy, 76 degrees, Philadelphia PA, 1776\n07/20\tPeople walk\n\ton the Moon, 1969\n"
       "07/MonLast\tA weekday event\n"},
      {"/in/celebrations",
       "/* every year */\n07/14\tF\xc3\xaate nationale\n07/04\tIndependence Day\nEaster\tEaster Sunday\n"
       "07/FriLast\tSysadmin Day\n11/ThuFourth\tThanksgiving\n09/06\t\xe0\xb8\x99\xe0\xb8\xb2 Thai day\n"}};
  // Given with the celebrations first: categories still come in B, E, C order.
  std::vector<InputFile> inputs{{Category::Celebration, "/in/celebrations"},
                                {Category::Birthday, "/in/birthdays"},
                                {Category::Event, "/in/events"}};
};

TEST_F(SmallImport, MakesMonthFilesByDayThenCategoryThenInputOrder) {
  Imported imported = importCalendars(inputs, sourceOf(files), "/lib");
  // Each line is the category letter, MMDD, a blank and the text, ended by CR LF. Celebrations
  // have one more column before the text, holding the weekday the line is kept to, or a blank if
  // it holds every year. The last Friday of July can be any day from 25 to 31, so it is written
  // seven times with a 5, and only the line whose day is a Friday applies in a given year. The
  // weekday event is missing, since events have no such column.
  EXPECT_EQ(monthFileBytes(monthEntries(imported.entries, 7)),
            "B0702 Thurgood Marshall, 1908\r\n"
            "B0704 Louis Armstrong, trumpeter, 1901\r\n"
            "B0704 Stephen Foster, 1826\r\n"
            "E0704 Cloudy, 76 degrees, Philadelphia PA, 1776\r\n"
            "C0704  Independence Day\r\n"
            "C0714  F\x88te nationale\r\n"
            "E0720 People walk on the Moon, 1969\r\n"
            "C0725 5Sysadmin Day\r\n"
            "C0726 5Sysadmin Day\r\n"
            "C0727 5Sysadmin Day\r\n"
            "C0728 5Sysadmin Day\r\n"
            "C0729 5Sysadmin Day\r\n"
            "C0730 5Sysadmin Day\r\n"
            "C0731 5Sysadmin Day\r\n");
  EXPECT_EQ(monthFileBytes(monthEntries(imported.entries, 11)),
            "C1122 4Thanksgiving\r\nC1123 4Thanksgiving\r\nC1124 4Thanksgiving\r\nC1125 4Thanksgiving\r\n"
            "C1126 4Thanksgiving\r\nC1127 4Thanksgiving\r\nC1128 4Thanksgiving\r\n");
  EXPECT_EQ(monthFileBytes(monthEntries(imported.entries, 8)), "B0801 Herman Melville, 1819\r\n");
  EXPECT_EQ(monthFileBytes(monthEntries(imported.entries, 9)), "C0906  ?? Thai day\r\n");
  // A month without entries gives an empty text, not an error; runImport still writes a file for
  // it.
  EXPECT_EQ(monthFileBytes(monthEntries(imported.entries, 6)), "");
}

TEST_F(SmallImport, ReportsEveryLineItCouldNotPlaceOrChanged) {
  files["/in/birthdays"] += "01/05 Blank-separated\nnot a date\n01/06\t" + std::string(90, 'x') + "\n";
  files["/in/celebrations"] += "01/01\t\xd0\x9d\xd0\xbe\xd0\xb2\xd1\x8b\xd0\xb9 \xd0\xb3\xd0\xbe\xd0\xb4\n"  // Новый год
                               "01/07\tA tab\tinside\n";
  Imported imported = importCalendars(inputs, sourceOf(files), "/lib");
  ImportOptions options;
  options.width = 60;
  // This has to come after the import and before the listing, since it notes the entries that are
  // too wide. Without trim it only notes them: the January file below still holds all 90 letters.
  fitToWidth(imported, options.width, options.trim);
  // The groups come in a fixed order, first what was not placed, then changed characters, then
  // width, each in the order of the inputs. A birthday's width takes in the blank after the date,
  // so 90 letters are 91 columns. The Russian text counts 8, as its blank is not a replaced
  // character.
  EXPECT_EQ(listingOf(imported, options),
            "/in/celebrations:4: not placed, moves with the year (Easter and its kin): Easter\tEaster Sunday\n"
            "/in/events:4: not placed, a weekday date, which only a celebration can have: A weekday event\n"
            "/in/celebrations:7: 2 characters that code page 437 lacks, written as ?\n"
            "/in/celebrations:8: 8 characters that code page 437 lacks, written in ASCII\n"
            "/in/celebrations:9: 1 control character written as a blank\n"
            "/in/birthdays:7: 91 columns, wider than 60; --trim shortens it\n");
  options.verbose = true;
  // Verbose adds the skipped line, sorted in among the unplaced dates by input, and the
  // blank-separated one. Both are left out otherwise but counted in the summary all the same.
  EXPECT_EQ(listingOf(imported, options),
            "/in/celebrations:4: not placed, moves with the year (Easter and its kin): Easter\tEaster Sunday\n"
            "/in/birthdays:6: skipped, no date that the importer knows: not a date\n"
            "/in/events:4: not placed, a weekday date, which only a celebration can have: A weekday event\n"
            "/in/birthdays:5: date and text separated by blanks, not a tab: read as an entry\n"
            "/in/celebrations:7: 2 characters that code page 437 lacks, written as ?\n"
            "/in/celebrations:8: 8 characters that code page 437 lacks, written in ASCII\n"
            "/in/celebrations:9: 1 control character written as a blank\n"
            "/in/birthdays:7: 91 columns, wider than 60; --trim shortens it\n");
  // The 20 lines are the 15 of the fixture and the 5 added. The 19 celebrations are five fixed
  // dates and two weekday dates of seven lines each. A date that was understood but has no place
  // counts under "not placed", a line that was not understood under "skipped".
  EXPECT_EQ(summaryOf(imported, options),
            "lines read:            20\n"
            "birthdays written:     6\n"
            "events written:        2\n"
            "celebrations written:  19\n"
            "weekday dates placed:  2 (as 14 lines)\n"
            "left out, never shown: 0\n"
            "dates not placed:      2\n"
            "  moves with the year (Easter and its kin): 1\n"
            "  a weekday date, which only a celebration can have: 1\n"
            "lines skipped:         1\n"
            "  no date that the importer knows: 1\n"
            "blank-separated read:  1\n"
            "lines changed:         3\n"
            "  characters written in ASCII: 8\n"
            "  characters written as ?: 2\n"
            "  control characters written as blanks: 1\n"
            "wider than 60 columns: 1\n");
  EXPECT_EQ(monthFileBytes(monthEntries(imported.entries, 1)),
            "C0101  Novyy god\r\nB0105 Blank-separated\r\nB0106 " + std::string(90, 'x') + "\r\nC0107  A tab inside\r\n");
}

TEST_F(SmallImport, TrimsWideEntriesToTheWidthEndingThemWithDots) {
  files["/in/celebrations"] += "12/31\t" + std::string(100, 'c') + "\n";
  files["/in/birthdays"] += "12/30\t" + std::string(100, 'b') + "\n";
  Imported imported = importCalendars(inputs, sourceOf(files), "/lib");
  fitToWidth(imported, 40, true);
  // Both texts are cut to 40 columns including the dots. The birthday has 1 blank, 36 letters and
  // 3 dots; the celebration has 37 letters and 3 dots, because its weekday column is not counted.
  EXPECT_EQ(monthFileBytes(monthEntries(imported.entries, 12)),
            "B1230 " + std::string(36, 'b') + "...\r\nC1231  " + std::string(37, 'c') + "...\r\n");
  std::vector<std::string> wide;
  for (const WideEntry& entry : imported.wide) wide.push_back(entry.place.text() + " " + std::to_string(entry.width));
  // The widths are those before the cut: 100 letters are 100 for a celebration and 101 for a
  // birthday. The event has 41 characters and its blank makes 42, so it is just over the limit and
  // is shortened too.
  EXPECT_EQ(wide, (std::vector<std::string>{"/in/celebrations:8 100", "/in/birthdays:5 101", "/in/events:1 42"}));
}

TEST_F(SmallImport, StopsOnAnyProblemOfAnyInput) {
  files["/in/events"] += "#include <missing>\n";
  inputs.push_back({Category::Event, "/in/nowhere"});
  EXPECT_EQ(importCalendars(inputs, sourceOf(files), "/lib").problems,
            (std::vector<std::string>{"/in/events:5: cannot find the included file <missing>",
                                      "cannot open /in/nowhere: no such file or directory"}));
}

/// What an import of `files`, read in the order of `inputs`, writes for
/// `month`, and what it lists with --verbose.
std::pair<std::string, std::string> rankedImport(const std::map<std::string, std::string>& files,
                                                 const std::vector<InputFile>& inputs, int month) {
  // fitToWidth is not called here, so the listing holds no remarks on width and the texts stay
  // whole.
  Imported imported = importCalendars(inputs, sourceOf(files), "/lib");
  ImportOptions options;
  options.verbose = true;
  return {monthFileBytes(monthEntries(imported.entries, month)), listingOf(imported, options)};
}

TEST(Ranks, OnADayTheFileGivenFirstComesFirst) {
  std::map<std::string, std::string> files{{"/in/a", "07/04\tA's day\n07/05\tOnly A's\n"},
                                           {"/in/b", "07/04\tB's day\n"},
                                           {"/in/born-a", "07/04\tBorn in A\n"},
                                           {"/in/born-b", "07/04\tBorn in B\n"}};
  const std::string never = ", never shown: a celebration of the day for every year comes before it\n";
  // The inputs are mixed on purpose: the order counts within a category only, so both birthdays
  // stay ahead of the celebrations. Of two celebrations for every year on one day, the first hides
  // the second, which is left out of the file and listed. 07/05 has no rival, so A's other line
  // stays.
  EXPECT_EQ(rankedImport(files, {{Category::Celebration, "/in/a"}, {Category::Birthday, "/in/born-a"},
                                 {Category::Celebration, "/in/b"}, {Category::Birthday, "/in/born-b"}},
                         7),
            std::make_pair(std::string("B0704 Born in A\r\nB0704 Born in B\r\nC0704  A's day\r\nC0705  Only A's\r\n"),
                           "/in/b:1: left out of 07/04" + never));
  EXPECT_EQ(rankedImport(files, {{Category::Birthday, "/in/born-b"}, {Category::Celebration, "/in/b"},
                                 {Category::Birthday, "/in/born-a"}, {Category::Celebration, "/in/a"}},
                         7),
            std::make_pair(std::string("B0704 Born in B\r\nB0704 Born in A\r\nC0704  B's day\r\nC0705  Only A's\r\n"),
                           "/in/a:1: left out of 07/04" + never));
}

TEST(Ranks, ALineKeptToAWeekdayStandsBeforeTheFixedLineOfItsDayInEitherOrder) {
  std::map<std::string, std::string> files{{"/in/fixed", "11/26\tA fixed feast\n"},
                                           {"/in/thanks", "11/ThuFourth\tThanksgiving\n"}};
  // On 26 November the line kept to Thursdays comes first. In other years it does not apply and
  // the fixed feast is shown, so both lines are of use and the listing is empty. The other way
  // round, the fixed line would hide Thanksgiving whenever the 26th is a Thursday.
  const std::string november =
      "C1122 4Thanksgiving\r\nC1123 4Thanksgiving\r\nC1124 4Thanksgiving\r\nC1125 4Thanksgiving\r\n"
      "C1126 4Thanksgiving\r\nC1126  A fixed feast\r\nC1127 4Thanksgiving\r\nC1128 4Thanksgiving\r\n";
  EXPECT_EQ(rankedImport(files, {{Category::Celebration, "/in/fixed"}, {Category::Celebration, "/in/thanks"}}, 11),
            std::make_pair(november, std::string()));
  EXPECT_EQ(rankedImport(files, {{Category::Celebration, "/in/thanks"}, {Category::Celebration, "/in/fixed"}}, 11),
            std::make_pair(november, std::string()));
}

TEST(Ranks, LinesARunNeverReachesAreLeftOutListedAndCounted) {
  // Each group goes one past what a day can show: six birthdays where five fit, seven events where
  // six fit, two fixed celebrations, and two for the same weekday. In August the seven last
  // weekdays all cover the 31st, so whatever weekday it is, a line comes before the fixed one.
  std::map<std::string, std::string> files{
      {"/in/b", "07/04\tB1\n07/04\tB2\n07/04\tB3\n07/04\tB4\n07/04\tB5\n07/04\tB6\n"},
      {"/in/e", "07/05\tE1\n07/05\tE2\n07/05\tE3\n07/05\tE4\n07/05\tE5\n07/05\tE6\n07/05\tE7\n"},
      {"/in/c",
       "07/04\tFirst\n07/04\tSecond\n07/FriLast\tFriday one\n07/FriLast\tFriday two\n"
       "08/SunLast\tSu\n08/MonLast\tMo\n08/TueLast\tTu\n08/WedLast\tWe\n08/ThuLast\tTh\n08/FriLast\tFr\n"
       "08/SatLast\tSa\n08/31\tAfter a whole week\n"}};
  std::vector<InputFile> inputs{{Category::Birthday, "/in/b"}, {Category::Event, "/in/e"}, {Category::Celebration, "/in/c"}};
  std::string fridays, fridaysLeftOut;
  // "Friday two" loses to "Friday one" on each of the seven days it was written for, so a single
  // input line gives seven lines in the listing.
  for (int day = 25; day <= 31; ++day) {
    fridays += "C07" + std::to_string(day) + " 5Friday one\r\n";
    fridaysLeftOut += "/in/c:4: left out of 07/" + std::to_string(day) +
                      ", never shown: a celebration of the day for the same weekday comes before it\n";
  }
  // The listing runs by date over all months, so 08/31 is in it although only the bytes of July
  // are asked for.
  EXPECT_EQ(rankedImport(files, inputs, 7),
            std::make_pair("B0704 B1\r\nB0704 B2\r\nB0704 B3\r\nB0704 B4\r\nB0704 B5\r\nC0704  First\r\n"
                           "E0705 E1\r\nE0705 E2\r\nE0705 E3\r\nE0705 E4\r\nE0705 E5\r\nE0705 E6\r\n" + fridays,
                           "/in/b:6: left out of 07/04, never shown: five birthdays of the day come before it\n"
                           "/in/c:2: left out of 07/04, never shown: a celebration of the day for every year comes "
                           "before it\n"
                           "/in/e:7: left out of 07/05, never shown: six events of the day come before it\n" +
                               fridaysLeftOut +
                               "/in/c:12: left out of 08/31, never shown: celebrations of the day for each weekday "
                               "come before it\n"));
  Imported imported = importCalendars(inputs, sourceOf(files), "/lib");
  std::string summary = summaryOf(imported, ImportOptions{});
  std::size_t from = summary.find("left out"), to = summary.find("dates not placed");
  // Lines are counted, not entries: 1 birthday, 1 event, 7 Fridays, 1 fixed celebration and 1
  // after a whole week make 11.
  EXPECT_EQ(summary.substr(from, to - from),
            "left out, never shown: 11\n"
            "  five birthdays of the day come before it: 1\n"
            "  six events of the day come before it: 1\n"
            "  a celebration of the day for the same weekday comes before it: 7\n"
            "  a celebration of the day for every year comes before it: 1\n"
            "  celebrations of the day for each weekday come before it: 1\n");
  EXPECT_EQ(listingOf(imported, ImportOptions{}), "");  // listed with --verbose only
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
    // A library directory that is not expected to exist keeps calendars installed on the machine
    // out of these tests.
    options.calendarDirectory = "/nowhere";
  }

  // Returns the exit status, 0 for done and 1 for refused. The streams are emptied first because a
  // test may import several times and looks at the last run alone.
  int import() {
    out.str("");
    errors.str("");
    return runImport(options, out, errors);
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
  // The whole tree is compared, since a refusal because of July must not leave files of the other
  // months behind either.
  EXPECT_EQ(scratch.tree(), (std::vector<std::string>{"in.cal", "out/", "out/jul.dat"}));
  EXPECT_EQ(scratch.read("out/jul.dat"), "B0704 old\r\n");
}

TEST_F(ImportIntoDirectory, WithForceReplacesTheFileInItsOwnEntryAndMakesTheOthers) {
  // The lower-case name matters: July has to go into the existing jul.dat, without a second
  // JUL.DAT beside it, while the eleven new files get upper-case names.
  options.force = true;
  EXPECT_EQ(import(), 0);
  EXPECT_EQ(errors.str(), "");
  std::string kept = scratch.hostPath("out/jul.dat.~1~");
  EXPECT_EQ(out.str(),
            scratch.hostPath("out/jul.dat") + ": replaced; what it held is kept in " + kept + "\n" + kept +
                ":1: not written by this import: B0704 old\n"
            "lines read:            1\n"
            "birthdays written:     1\n"
            "events written:        0\n"
            "celebrations written:  0\n"
            "weekday dates placed:  0 (as 0 lines)\n"
            "left out, never shown: 0\n"
            "dates not placed:      0\n"
            "lines skipped:         0\n"
            "blank-separated read:  0\n"
            "lines changed:         0\n"
            "wider than 80 columns: 0\n");
  EXPECT_EQ(scratch.tree(), (std::vector<std::string>{
                                "in.cal", "out/", "out/APR.DAT", "out/AUG.DAT", "out/DEC.DAT", "out/FEB.DAT",
                                "out/JAN.DAT", "out/JUN.DAT", "out/MAR.DAT", "out/MAY.DAT", "out/NOV.DAT",
                                "out/OCT.DAT", "out/SEP.DAT", "out/jul.dat", "out/jul.dat.~1~"}));
  EXPECT_EQ(scratch.read("out/jul.dat"), "B0704 Nathaniel Hawthorne, 1804\r\n");
  EXPECT_EQ(scratch.read("out/jul.dat.~1~"), "B0704 old\r\n");
  // January has no entries and still gets a file, an empty one.
  EXPECT_EQ(scratch.read("out/JAN.DAT"), "");
}

// An operator's own birthdays among the imported lines: a re-import keeps
// the file it replaces, a copy for each import that changes it, with the
// file's access, and names the lines it does not write, in UTF-8 for the
// terminal and with control characters shown.
TEST_F(ImportIntoDirectory, KeepsWhatItReplacesAndListsTheLinesItDoesNotWrite) {
  options.force = true;
  const std::string imported = "B0704 Nathaniel Hawthorne, 1804\r\n";
  scratch.write("out/jul.dat", imported + "B0704 Grandma Zo\x89\r\n\r\nE0704 \x1b[5mBlink\r\n");
  ASSERT_EQ(chmod(scratch.hostPath("out/jul.dat").c_str(), 0640), 0);
  EXPECT_EQ(import(), 0) << errors.str();
  std::string first = scratch.hostPath("out/jul.dat.~1~");
  // Only the part before the summary is compared. The byte 89 of code page 437 is e diaeresis,
  // which is C3 AB in UTF-8; the escape byte is spelled out as \x1b so that the terminal does not
  // act on it.
  EXPECT_EQ(out.str().substr(0, out.str().find("lines read:")),
            scratch.hostPath("out/jul.dat") + ": replaced; what it held is kept in " + first + "\n" + first +
                ":2: not written by this import: B0704 Grandma Zo\xC3\xAB\n" + first +
                ":4: not written by this import: E0704 \\x1b[5mBlink\n");
  EXPECT_EQ(scratch.read("out/jul.dat.~1~"), imported + "B0704 Grandma Zo\x89\r\n\r\nE0704 \x1b[5mBlink\r\n");
  // "struct" is needed here because the function stat hides the type of the same name.
  struct stat copy {};
  ASSERT_EQ(stat(first.c_str(), &copy), 0);
  // The mask keeps the permission bits and drops the file type, which st_mode holds as well.
  EXPECT_EQ(copy.st_mode & 0777, 0640u);

  // The same bytes again: nothing to keep. Changed by hand again: the next number.
  EXPECT_EQ(import(), 0);
  EXPECT_EQ(out.str().find("replaced;"), std::string::npos) << out.str();
  scratch.write("out/jul.dat", imported + "B0704 Uncle\r\n");
  EXPECT_EQ(import(), 0);
  std::string second = scratch.hostPath("out/jul.dat.~2~");
  EXPECT_EQ(out.str().substr(0, out.str().find("lines read:")),
            scratch.hostPath("out/jul.dat") + ": replaced; what it held is kept in " + second + "\n" + second +
                ":2: not written by this import: B0704 Uncle\n");
  // The first copy must survive the later import: copies are numbered on, never written over.
  EXPECT_EQ(scratch.read("out/jul.dat.~1~"), imported + "B0704 Grandma Zo\x89\r\n\r\nE0704 \x1b[5mBlink\r\n");
  EXPECT_EQ(scratch.read("out/jul.dat"), imported);
}

// A link where a month file is: the import puts the file in the link's
// place and the file the link led to stays as it was, so there is nothing
// to keep, and nothing of it is read.
TEST_F(ImportIntoDirectory, KeepsNoCopyOfAFileALinkLeadsTo) {
  options.force = true;
  scratch.write("elsewhere", "B0704 not the board's\r\n");
  std::filesystem::remove(scratch.hostPath("out/jul.dat"));
  std::filesystem::create_symlink(scratch.hostPath("elsewhere"), scratch.hostPath("out/jul.dat"));
  EXPECT_EQ(import(), 0) << errors.str();
  EXPECT_EQ(out.str().find("replaced;"), std::string::npos) << out.str();
  // read gives an empty optional for a file that does not exist, so this checks that no copy was
  // made.
  EXPECT_FALSE(scratch.read("out/jul.dat.~1~"));
  EXPECT_EQ(scratch.read("elsewhere"), "B0704 not the board's\r\n");
}

TEST_F(ImportIntoDirectory, WritesNothingWhenAnInputCannotBeRead) {
  // With force on, the existing July file is no reason to refuse, so the unreadable input is the
  // only one left. All inputs are read before anything is written, hence the readable birthday
  // file is not imported alone.
  options.force = true;
  options.inputs.push_back({Category::Event, scratch.hostPath("missing.cal")});
  EXPECT_EQ(import(), 1);
  EXPECT_EQ(errors.str(),
            "almanac-import: cannot open " + scratch.hostPath("missing.cal") + ": no such file or directory\n");
  EXPECT_EQ(scratch.tree(), (std::vector<std::string>{"in.cal", "out/", "out/jul.dat"}));
}

TEST_F(ImportIntoDirectory, ReadsTheSystemCalendarsTheLanguagesFirst) {
  for (const auto& [name, text] : std::map<std::string, std::string>{{"calendar.birthday", "01/02\tA birthday\n"},
                                                                     {"calendar.history", "01/02\tAn event\n"},
                                                                     {"calendar.usholiday", "01/01\tNew Year's Day\n"},
                                                                     {"calendar.christian", "01/06\tEpiphany\n"},
                                                                     {"calendar.holiday", "01/01\tWorld\n"},
                                                                     {"de_DE/calendar.feiertag", "01/06\tDreik\xc3\xb6nig\n"}})
    scratch.write("cal/" + name, text);
  options.force = true;
  options.inputs.clear();
  // The value is a position among the inputs: 0 puts the system's calendars before the first one,
  // 1 after it.
  options.systemCalendarsAt = 0;
  options.calendarDirectory = scratch.hostPath("cal");
  // The directory is de_DE although the language carries ".UTF-8", so the encoding is not part of
  // the directory's name.
  options.language = "de_DE.UTF-8";
  EXPECT_EQ(import(), 0) << errors.str();
  std::string federal;  // the holiday that the importer carries for calendar.usholiday
  for (int day = 15; day <= 21; ++day)
    federal += "C01" + std::to_string(day) + " 1Martin Luther King Day (3rd Monday of January)\r\n";
  // The order of the calendars shows in what is missing: "New Year's Day" hides "World" on 1
  // January, and the German feast hides "Epiphany" on the 6th.
  EXPECT_EQ(scratch.read("out/JAN.DAT"),
            "C0101  New Year's Day\r\nB0102 A birthday\r\nE0102 An event\r\nC0106  Dreik\x94nig\r\n" + federal);

  // The operator's own file, given after the system's, ranks after them; given before, before them.
  scratch.write("cal/calendar.birthday", "07/04\tSystem's birthday\n");
  options.inputs = {{Category::Birthday, scratch.hostPath("in.cal")}};
  options.systemCalendarsAt = 0;
  EXPECT_EQ(import(), 0) << errors.str();
  EXPECT_EQ(scratch.read("out/jul.dat"), "B0704 System's birthday\r\nB0704 Nathaniel Hawthorne, 1804\r\n");
  options.systemCalendarsAt = 1;
  EXPECT_EQ(import(), 0) << errors.str();
  EXPECT_EQ(scratch.read("out/jul.dat"), "B0704 Nathaniel Hawthorne, 1804\r\nB0704 System's birthday\r\n");

  // A language without a directory of its own is an error and not a silent return to the general
  // calendars.
  options.language = "uk_UA";
  EXPECT_EQ(import(), 1);
  EXPECT_EQ(errors.str(), "almanac-import: no calendar files for uk_UA in " + scratch.hostPath("cal") + "\n");
}

/// Files larger than `bytes` cannot be written while it lasts.
class FileSizeLimit {
 public:
  // The signal is ignored before the limit is lowered, because a write past the limit sends
  // SIGXFSZ, which ends the process by default; ignored, it lets the write fail with "File too
  // large". The hard limit is kept as it was, since an unprivileged process could not raise it
  // again afterwards.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{bytes, saved_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Undone in reverse, so that the signal is never back at its old handling while the low limit
  // still holds.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  void (*previous_)(int);
};

TEST_F(ImportIntoDirectory, LeavesEveryFileAsItWasWhenOneCannotBeWritten) {
  options.force = true;
  scratch.write("in.cal", "05/01\t" + std::string(200, 'M') + "\n07/04\tNathaniel Hawthorne, 1804\n");
  // The May file does not fit, the rest do: its temporary file is the one
  // that cannot be written, after those of January to April.
  {
    // The limit holds for the entire process, so the block ends before the checks below, whose own
    // output might go to a file.
    FileSizeLimit limit(100);
    EXPECT_EQ(import(), 1);
  }
  EXPECT_EQ(errors.str(), "almanac-import: cannot write " + scratch.hostPath("out/MAY.DAT") + ": File too large\n");
  // No month file and no temporary one is left, although those of January to April could be
  // written: the files take their places only once all of them are complete.
  EXPECT_EQ(scratch.tree(), (std::vector<std::string>{"in.cal", "out/", "out/jul.dat"}));
  EXPECT_EQ(scratch.read("out/jul.dat"), "B0704 old\r\n");
}

TEST_F(ImportIntoDirectory, RefusesMonthFilesThatWouldStopARunNamingTheLines) {
  options.force = true;
  // Five birthdays on each day of July, 306-byte lines that cost 308 bytes of the text store: 153 of them fit.
  std::string calendar;
  // Five a day is the most that can be shown, so none of the 155 lines is left out beforehand and
  // all of them count towards the space.
  for (int day = 1; day <= 31; ++day)
    for (int i = 0; i < 5; ++i) calendar += "07/" + std::to_string(day) + "\t" + std::string(300, 'b') + "\n";
  calendar += "08/01\t" + std::string(40000, 'l') + "\n";
  scratch.write("in.cal", calendar);
  EXPECT_EQ(import(), 1);
  std::string in = scratch.hostPath("in.cal");
  EXPECT_EQ(errors.str(),
            "almanac-import: JUL.DAT would stop a run with \"Out of string space\": its lines take 47740 bytes of "
            "the text store, which has 47280 for them; 2 lines do not fit:\n"
            "almanac-import: " + in + ":154: no room for it in JUL.DAT\n"
            "almanac-import: " + in + ":155: no room for it in JUL.DAT\n"
            "almanac-import: " + in + ":156: its line in AUG.DAT is 40006 bytes, longer than a run's texts can be (32767)\n");
  EXPECT_EQ(scratch.tree(), (std::vector<std::string>{"in.cal", "out/", "out/jul.dat"}));
  EXPECT_EQ(scratch.read("out/jul.dat"), "B0704 old\r\n");

  options.trim = true;  // every line shortened to the screen: both months fit
  EXPECT_EQ(import(), 0) << errors.str();
  // 80 columns are the blank after the date, 76 letters and 3 dots.
  EXPECT_EQ(scratch.read("out/AUG.DAT"), "B0801 " + std::string(76, 'l') + "...\r\n");
}

struct OptionsCase {
  std::vector<std::string> arguments;
  const char* problem;
};

void PrintTo(const OptionsCase& c, std::ostream* out) { *out << ::testing::PrintToString(c.arguments); }

class CommandLines : public ::testing::TestWithParam<OptionsCase> {};

// parseOptions reports the trouble as text instead of ending the program; an empty problem means
// that the arguments were accepted.
TEST_P(CommandLines, AreRefusedWithTheirProblem) {
  EXPECT_EQ(parseOptions(GetParam().arguments).problem, GetParam().problem);
}

// The width is tried on both sides of each bound: 3 and 4, 32767 and 32768. After --width even
// "-5" is taken as the value, while "-f" in the place of an option is an unknown one. --version
// and --system-calendars are enough without a calendar file; --force and --output are not.
INSTANTIATE_TEST_SUITE_P(
    Problems, CommandLines,
    ::testing::Values(OptionsCase{{}, "no calendar file given"},
                      OptionsCase{{"--force", "--output", "x"}, "no calendar file given"},
                      OptionsCase{{"--events"}, "--events needs a value"},
                      OptionsCase{{"--events", "a", "--output"}, "--output needs a value"},
                      OptionsCase{{"--events", "a", "b"}, "unexpected argument 'b'"},
                      OptionsCase{{"-f", "--events", "a"}, "unknown option '-f'"},
                      OptionsCase{{"--version"}, ""},
                      OptionsCase{{"--events", "a", "--width"}, "--width needs a value"},
                      OptionsCase{{"--events", "a", "--width", "3"}, "--width takes a number of columns from 4 to 32767, not 3"},
                      OptionsCase{{"--events", "a", "--width", "32768"}, "--width takes a number of columns from 4 to 32767, not 32768"},
                      OptionsCase{{"--events", "a", "--width", "-5"}, "--width takes a number of columns from 4 to 32767, not -5"},
                      OptionsCase{{"--events", "a", "--width", "4"}, ""},
                      OptionsCase{{"--system-calendars"}, ""},
                      OptionsCase{{"--system-calendars", "--language"}, "--language needs a value"},
                      OptionsCase{{"--language", "de_DE", "--events", "a"}, "--language goes with --system-calendars"},
                      OptionsCase{{"--events", "a", "--calendar-directory", "/c"},
                                  "--calendar-directory goes with --system-calendars"},
                      OptionsCase{{"--events", "a", "--width", "32767"}, ""}));

TEST(CommandLine, KeepsEveryInputInOrderWithItsCategory) {
  ParsedOptions parsed = parseOptions({"--events", "h1", "--force", "--birthdays", "b", "--output", "out",
                                       "--celebrations", "c", "--events", "h2"});
  ASSERT_EQ(parsed.problem, "");
  EXPECT_TRUE(parsed.options.force);
  EXPECT_EQ(parsed.options.outputDirectory, "out");
  std::vector<std::pair<Category, std::string>> inputs;
  for (const InputFile& input : parsed.options.inputs) inputs.emplace_back(input.category, input.path);
  // The two --events options stay apart, first and last, and are not gathered by category: the
  // order given is what ranks the files later.
  EXPECT_EQ(inputs, (std::vector<std::pair<Category, std::string>>{{Category::Event, "h1"},
                                                                   {Category::Birthday, "b"},
                                                                   {Category::Celebration, "c"},
                                                                   {Category::Event, "h2"}}));
  EXPECT_FALSE(parsed.options.trim || parsed.options.verbose);
  EXPECT_EQ(parsed.options.width, 80u);
  ParsedOptions reporting = parseOptions({"--trim", "--events", "h", "--verbose", "--width", "72"});
  EXPECT_TRUE(reporting.options.trim && reporting.options.verbose);
  EXPECT_EQ(reporting.options.width, 72u);
  EXPECT_EQ(parseOptions({}).options.outputDirectory, ".");
  EXPECT_TRUE(parseOptions({"--help"}).options.help);
  // This asks whether a position was set at all. Position 0 is a valid one, so comparing with 0
  // would not tell "not given" from "given first".
  EXPECT_FALSE(parsed.options.systemCalendarsAt);
}

TEST(CommandLine, RanksTheSystemCalendarsWhereTheyAreGiven) {
  ParsedOptions parsed = parseOptions({"--birthdays", "mine", "--system-calendars", "--events", "late",
                                       "--system-calendars", "--language", "fr_FR", "--calendar-directory", "/c"});
  ASSERT_EQ(parsed.problem, "");
  // The first --system-calendars counts, after one input; the second one, after two, changes
  // nothing.
  EXPECT_EQ(parsed.options.systemCalendarsAt, 1u);
  EXPECT_EQ(parsed.options.language, "fr_FR");
  EXPECT_EQ(parsed.options.calendarDirectory, "/c");
  EXPECT_EQ(parseOptions({"--system-calendars"}).options.calendarDirectory, kCalendarLibrary);
  // The system's calendars turn trimming on without --trim being given.
  EXPECT_TRUE(parseOptions({"--system-calendars"}).options.trim);
}

/// The calendar files that Debian's calendar package installs.
class RealCalendars : public ::testing::Test {
 protected:
  // GTEST_SKIP in SetUp keeps the test body from running, so a machine without these files reports
  // a skipped test and not a failed one.
  void SetUp() override {
    for (const char* name : {"birthday", "history", "holiday"})
      if (!std::filesystem::exists(std::string(kCalendarLibrary) + "/calendar." + name))
        GTEST_SKIP() << "calendar." << name << " is not installed";
  }

  // Runs the built program as a process of its own, not runImport. No --output is given, so the
  // files land in the directory it runs in; extra arguments go at the end.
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
    // getline takes off the line feed and leaves the carriage return, so adding "\n" restores the
    // line as it is in the file. substr(1, 4) is the date after the category letter.
    for (std::string line; std::getline(lines, line);)
      if (line.substr(1, 4) == "0704") found += line + "\n";
    return found;
  }

  e2e::Scratch scratch;
};

TEST_F(RealCalendars, ImportIntoTheCurrentDirectoryAndNeedForceTheSecondTime) {
  e2e::Outcome first = import();
  EXPECT_EQ(first.status, 0);
  std::size_t summary = first.output.find("lines read:");
  ASSERT_NE(summary, std::string::npos) << first.output;
  // These numbers depend on the installed calendars as well as on the importer, so another release
  // of the package may change them.
  EXPECT_EQ(first.output.substr(summary),
            "lines read:            1701\n"
            "birthdays written:     322\n"
            "events written:        679\n"
            "celebrations written:  390\n"
            "weekday dates placed:  20 (as 112 lines)\n"
            "left out, never shown: 295\n"
            "  five birthdays of the day come before it: 1\n"
            "  six events of the day come before it: 1\n"
            "  a celebration of the day for the same weekday comes before it: 28\n"
            "  a celebration of the day for every year comes before it: 265\n"
            "dates not placed:      8\n"
            "  a date of one year only (marked *): 8\n"
            "lines skipped:         0\n"
            "blank-separated read:  0\n"
            "lines changed:         1\n"
            "  control characters written as blanks: 1\n"
            "wider than 80 columns: 53\n");
  std::string listing = first.output.substr(0, summary);
  // One line each for the 8 dates not placed, the 53 wide entries and the 1 changed line. The 295
  // lines left out are not listed without --verbose.
  EXPECT_EQ(std::count(listing.begin(), listing.end(), '\n'), 8 + 53 + 1);
  EXPECT_NE(listing.find(std::string(kCalendarLibrary) + "/calendar.holiday:95: 1 control character written as a "
                         "blank\n"),
            std::string::npos);
  EXPECT_NE(listing.find(std::string(kCalendarLibrary) + "/calendar.holiday:100: not placed, a date of one year only "
                         "(marked *): 03/20*\tVernal Equinox in Japan\n"),
            std::string::npos);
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
            "C0704  Caribbean Day in Guyana\r\n");

  // Taken before the second run, so that the refusal can be shown to leave both names and contents
  // alone.
  std::map<std::string, std::string> before = scratch.snapshot();
  e2e::Outcome second = import();
  EXPECT_EQ(second.status, 1);
  EXPECT_EQ(second.output, "");
  EXPECT_EQ(scratch.snapshot(), before);

  EXPECT_EQ(import({"--force"}).status, 0);
  // The forced import writes the same bytes again, so the directory stays the same, and no
  // numbered copies appear.
  EXPECT_EQ(scratch.snapshot(), before);
}

}  // namespace
}  // namespace almanac::importer
