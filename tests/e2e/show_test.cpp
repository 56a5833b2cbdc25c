// almanac --show: the colour page of a day, byte for byte the colour screen
// file a run on that day writes, with nothing in the board changed.
#include <gtest/gtest.h>

#include "support/almanac_setup.h"
#include "support/harness.h"

namespace almanac::e2e {
namespace {

// Code page 437 bytes in entries: 0x82 is e acute, 0xC9 a box corner.
const char* const kJuly =
    "B0704 Nathaniel Hawthorne, writer, 1804\r\n"
    "E0704 The Declaration of Independence is adopted, 1776\r\n"
    "C0704  Independence Day\r\n"
    "B0705 P\x82rez, \xC9 corner, 1900\r\n"
    "E0705 Something of the day after\r\n"
    "C0705x2Second-Tuesday fair\r\n"
    "C0705x3Wednesday only\r\n";
const char* const kFebruary =
    "B0229 A leap-day child\r\n"
    "E0229 Something on a leap day\r\n"
    "C02296Leap Tuesday\r\n"
    "C02292Leap Tuesday\r\n";

void layOutBoard(const Scratch& scratch) {
  layOutDatedRun(scratch);
  scratch.write("JUL.DAT", kJuly);
  scratch.write("FEB.DAT", kFebruary);
}

Outcome show(const Scratch& scratch, const std::string& clock, std::vector<std::string> arguments,
             std::vector<std::string> variables = {}) {
  Environment environment;
  environment.date = clock;
  environment.arguments = std::move(arguments);
  environment.variables = std::move(variables);
  return scratch.run(builtProgram("almanac"), environment);
}

/// The colour screen file a dated run on `date` writes.
std::string colourFileOfRun(const std::string& date, const std::string& datedName) {
  Scratch scratch;
  layOutBoard(scratch);
  Environment environment;
  environment.date = date;
  EXPECT_EQ(scratch.run(builtProgram("almanac"), environment).status, 0);
  return scratch.read("OUT/" + datedName + ".CLR").value_or("no colour screen file");
}

TEST(Show, PrintsTheColourScreenFileOfARunOnThatDate) {
  struct Case {
    const char* clock;  // the date the program sees
    std::vector<std::string> arguments;
    const char* runDate;
    const char* datedName;
  };
  for (const Case& c : {
           Case{"1994-07-04", {"--show"}, "1994-07-04", "070494"},
           Case{"1994-12-24", {"--show", "07-05-1994"}, "1994-07-05", "070594"},
           Case{"1994-12-24", {"--show", "7/4"}, "1994-07-04", "070494"},
           Case{"1994-12-24", {"--show", "07/5"}, "1994-07-05", "070594"},
           Case{"1994-12-24", {"--show", "7/05"}, "1994-07-05", "070594"},
           Case{"2000-06-01", {"--show", "02/29"}, "2000-02-29", "022900"},
           Case{"2000-06-01", {"--show", "2/29"}, "2000-02-29", "022900"},
           Case{"1994-01-01", {"--show", "2000-02-29"}, "2000-02-29", "022900"},
       }) {
    Scratch scratch;
    layOutBoard(scratch);
    auto before = scratch.snapshot();
    Outcome outcome = show(scratch, c.clock, c.arguments);
    EXPECT_EQ(outcome.status, 0) << c.runDate;
    EXPECT_EQ(outcome.output, colourFileOfRun(c.runDate, c.datedName)) << c.runDate;
    EXPECT_EQ(scratch.snapshot(), before) << c.runDate;
  }
}

TEST(Show, ConvertsCodePage437ToUtf8WhenTheLocaleIsUtf8) {
  Scratch scratch;
  layOutBoard(scratch);
  std::string page = colourFileOfRun("1994-07-05", "070594");
  std::string utf8 = page;
  utf8.replace(utf8.find('\x82'), 1, "\xC3\xA9");
  utf8.replace(utf8.find('\xC9'), 1, "\xE2\x95\x94");
  EXPECT_EQ(show(scratch, "1994-07-05", {"--show"}, {"LC_ALL=C.UTF-8"}).output, utf8);
  // a UTF-8 locale that is not installed: its name tells
  EXPECT_EQ(show(scratch, "1994-07-05", {"--show"}, {"LANG=xx_YY.UTF-8"}).output, utf8);
  EXPECT_EQ(show(scratch, "1994-07-05", {"--show"}, {"LC_ALL=C"}).output, page);
}

TEST(Show, ADayWhoseRunWouldStopPrintsNothingAndExitsWithOne) {
  Scratch scratch;
  layOutBoard(scratch);
  auto before = scratch.snapshot();
  Outcome outcome = show(scratch, "1994-07-04", {"--show", "08/01"});  // there is no AUG.DAT
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.output, "");
  EXPECT_EQ(scratch.snapshot(), before);
}

/// JUL.DAT of `count` lines of 98 bytes, the last of them 4 July's.
std::string julyOf98ByteLines(int count) {
  std::string file;
  for (int i = 1; i < count; ++i) file += "E0701 " + std::string(90, 'x') + "\r\n";
  return file + "B0704 " + std::string(90, 'y') + "\r\n";
}

TEST(Show, AgreesWithTheRunAtTheEdgeOfTheTextStore) {
  // Past the edge the month file still loads, but the previous name and the
  // output buffers no longer fit: the run stops, and --show with it.
  const struct {
    int lines;
    int runStatus;
  } cases[] = {{500, 0}, {510, 255}, {520, 255}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    Scratch ran;
    layOutDatedRun(ran);
    ran.write("JUL.DAT", julyOf98ByteLines(c.lines));
    Environment environment;
    environment.date = "1994-07-04";
    ASSERT_EQ(ran.run(builtProgram("almanac"), environment).status, c.runStatus);
    Scratch shown;
    layOutDatedRun(shown);
    shown.write("JUL.DAT", julyOf98ByteLines(c.lines));
    Outcome outcome = show(shown, "1994-07-04", {"--show"});
    EXPECT_EQ(outcome.status, c.runStatus == 0 ? 0 : 1);
    EXPECT_EQ(outcome.output, c.runStatus == 0 ? ran.read("OUT/070494.CLR").value_or("no colour screen file") : "");
  }
}

}  // namespace
}  // namespace almanac::e2e
