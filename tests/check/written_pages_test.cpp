/*
 * Builds on a fake host the board that a finished run leaves, changes it as the case says and
 * calls runPagesCheck. A case passes when the output has as many lines as it lists, each line
 * holds the listed piece of text, and the status is 1 if lines were expected and 0 if not. The
 * defaults of PagesCase describe whole pages, so a case names only what differs.
 */
#include "check/written_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/board.h"
#include "support/fake_host.h"

namespace almanac {
namespace {

/// A board after a run of 4 July 1994, a Monday, that ended well, and what
/// differs from one whose pages are whole.
struct PagesCase {
  const char* name;
  // Holds 1 for Monday, which matches the host's date and so gives no finding.
  std::string weekdayFile = "1\r\n";
  bool weekdayProgram = true;
  std::string julyLines = "";
  bool picture = true;
  bool compiler = true;
  /// What each line written holds.
  std::vector<std::string> lines = {};
};

std::vector<std::string> linesOf(const std::string& output) {
  std::vector<std::string> lines;
  // The body sets end before the step reads it. Each line, the last included, is taken to end in
  // LF; empty output gives no lines.
  for (std::size_t at = 0, end; at < output.size(); at = end + 1) {
    end = output.find('\n', at);
    lines.push_back(output.substr(at, end - at));
  }
  return lines;
}

class WrittenPages : public ::testing::TestWithParam<PagesCase> {};

TEST_P(WrittenPages, NameWhatSpoilsThem) {
  const PagesCase& c = GetParam();
  test::FakeHost host;
  host.setFile(test::inWork("ALMANAC.CFG"), test::configurationFile(test::sampleConfiguration()));
  host.setFile(test::inWork("JUL.DAT"), "B0704 Somebody\r\nE0704 Something\r\n" + c.julyLines);
  host.setFile(test::inWork("WEEKDAY.DAT"), c.weekdayFile);
  host.addDirectory(test::inWork("OUT"));
  // The page script is there in every case; only the picture drawn from it can be absent.
  host.setFile(test::inWork("OUT\\DAILY.TFX"), "BOR,42,0,0\r\n");
  if (c.picture) host.setFile(test::inWork("OUT\\DAILY.SVG"), "<svg/>");
  if (c.weekdayProgram) host.addProgram("WEEKDAY.EXE");
  if (c.compiler) host.addProgram("C:\\HOST\\FXCOMP");

  int status = runPagesCheck(host);
  std::vector<std::string> lines = linesOf(host.output());
  // Stops the test on a different count, because the loop below uses one index for both lists.
  ASSERT_EQ(lines.size(), c.lines.size()) << host.output();
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_NE(lines[i].find(c.lines[i]), std::string::npos) << lines[i];
  EXPECT_EQ(status, c.lines.empty() ? 0 : 1);
}

// Widths and columns are counted in the entry's text, without the key. For a birthday that text
// starts at character 6: in " Zo" and C3 AB the blank is column 1, so C3 is at column 4. An event
// of "E0704" and 80 letters therefore fits exactly, and 81 do not. A celebration's text starts
// after its weekday character, as "Sunday's" shows.
INSTANTIATE_TEST_SUITE_P(
    Check, WrittenPages,
    ::testing::Values(
        PagesCase{"Whole"},
        PagesCase{.name = "WeekdayLeftWithoutTheProgram",
                  .weekdayFile = "0\r\n",
                  .weekdayProgram = false,
                  .lines = {"WEEKDAY.DAT: holds 0 (Sunday), today is 1 (Monday): the weekday program WEEKDAY.EXE "
                            "is not here or on PATH;"}},
        PagesCase{.name = "WeekdayLeftByTheProgram",
                  .weekdayFile = "6\r\n",
                  .lines = {"WEEKDAY.DAT: holds 6 (Saturday), today is 1 (Monday): the weekday program WEEKDAY.EXE "
                            "ran and left it so;"}},
        // The weekday decides which celebration is today's: a line chosen
        // on a Sunday alone is judged on the page of that weekday.
        PagesCase{.name = "EntriesOfTheWeekdayTheRunTook",
                  .weekdayFile = "0\r\n",
                  .julyLines = "C0704 0Sunday's " + std::string(80, 'c') + "\r\n",
                  .lines = {"WEEKDAY.DAT: holds 0 (Sunday)", "JUL.DAT:3: today's entry \"Sunday's ccc"}},
        PagesCase{.name = "EntryInUtf8",
                  .julyLines = "B0704 Zo\xC3\xAB\r\n",
                  .lines = {"JUL.DAT:3: today's entry \" Zo\xC3\xAB\" is UTF-8 text (C3 AB at column 4)"}},
        // 80 columns fit the screen; only the slots with a screen row count.
        PagesCase{.name = "EntriesAsWideAsTheScreen", .julyLines = "E0704" + std::string(80, 'e') + "\r\n"},
        PagesCase{.name = "EntryWiderThanTheScreen",
                  .julyLines = "E0704" + std::string(81, 'e') + "\r\n",
                  .lines = {"JUL.DAT:3: today's entry \"eee"}},
        PagesCase{.name = "EntriesOfOtherDays", .julyLines = "B0705 Zo\xC3\xAB " + std::string(90, 'x') + "\r\n"},
        PagesCase{.name = "PictureNotDrawn",
                  .picture = false,
                  .lines = {"): missing: the page compiler C:\\HOST\\FXCOMP drew none; the board has no picture"}},
        PagesCase{.name = "PictureWithoutACompiler",
                  .picture = false,
                  .compiler = false,
                  .lines = {"): missing: the page compiler C:\\HOST\\FXCOMP is not there or on PATH;"}}),
    [](const ::testing::TestParamInfo<PagesCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace almanac
