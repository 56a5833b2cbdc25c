/*
 * Runs the whole program on a fake host and compares the two screen files it leaves in OUT,
 * DAILY.CLR and DAILY.ASC, with an expected header, entry lines and trailer. A test sets the
 * digits or closing text in config_ first, then calls run(), which lays out the host from config_
 * and a July file, and reads the results through colourFile() and plainFile(). Changes made to
 * config_ after run() would not reach the files. The last test calls colourSequence() directly,
 * without a run.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "output/screen_files.h"
#include "support/fake_host.h"
#include "support/sample_pages.h"
#include "run/run.h"

namespace almanac::test {
namespace {

// The entry lines of kFullestDay with entry digit "3".
const std::string kFullestColourEntries =
    "\x1b[3;1H\x1b[33;40;1m Nathaniel Hawthorne\r\n"
    "\x1b[11;1H\x1b[33;40;1m Declaration of Independence, 1776\r\n"
    "\x1b[4;1H\x1b[33;40;1m Stephen Foster\r\n"
    "\x1b[19;1H\x1b[33;40;1mIndependence Day\r\n"
    "\x1b[5;1H\x1b[33;40;1m Calvin Coolidge\r\n"
    "\x1b[12;1H\x1b[33;40;1m Louisiana Purchase announced, 1803\r\n"
    "\x1b[13;1H\x1b[33;40;1m Erie Canal begun, 1817\r\n"
    "\x1b[6;1H\x1b[33;40;1m Louis Armstrong\r\n"
    "\x1b[14;1H\x1b[33;40;1m Washington Monument begun, 1848\r\n"
    "\x1b[7;1H\x1b[33;40;1m Neil Simon\r\n"
    "\x1b[15;1H\x1b[33;40;1m Lou Gehrig's farewell, 1939\r\n";

// The plain file still carries cursor positions and a colour sequence, but with 37 whatever the
// entry digit is. Lines stand in the order the entries are found, so rows jump about: birthdays
// fill rows 3 to 7, events 11 to 15, the celebration row 19.
const std::string kFullestPlainEntries =
    "\x1b[3;1H\x1b[37;40;1m Nathaniel Hawthorne\r\n"
    "\x1b[11;1H\x1b[37;40;1m Declaration of Independence, 1776\r\n"
    "\x1b[4;1H\x1b[37;40;1m Stephen Foster\r\n"
    "\x1b[19;1H\x1b[37;40;1mIndependence Day\r\n"
    "\x1b[5;1H\x1b[37;40;1m Calvin Coolidge\r\n"
    "\x1b[12;1H\x1b[37;40;1m Louisiana Purchase announced, 1803\r\n"
    "\x1b[13;1H\x1b[37;40;1m Erie Canal begun, 1817\r\n"
    "\x1b[6;1H\x1b[37;40;1m Louis Armstrong\r\n"
    "\x1b[14;1H\x1b[37;40;1m Washington Monument begun, 1848\r\n"
    "\x1b[7;1H\x1b[37;40;1m Neil Simon\r\n"
    "\x1b[15;1H\x1b[37;40;1m Lou Gehrig's farewell, 1939\r\n";

class ScreenFiles : public ::testing::Test {
 protected:
  // The ASSERT inside ends this helper alone; the test that called it goes on to its comparisons.
  void run(const std::string& julyFile) {
    layOutRun(host_, config_, julyFile);
    ASSERT_EQ(runAlmanac(host_), 0) << host_.output();
  }
  // A file that was not written reads as "(none)", so a comparison fails with a readable text
  // instead of reading an empty optional.
  std::string colourFile() const { return host_.file(inWork("OUT\\DAILY.CLR")).value_or("(none)"); }
  std::string plainFile() const { return host_.file(inWork("OUT\\DAILY.ASC")).value_or("(none)"); }

  FakeHost host_;
  // GoogleTest builds a new fixture for each test, so a digit changed in one test does not carry
  // over to the next.
  Configuration config_ = sampleConfiguration();
};

TEST_F(ScreenFiles, HeadersHaveTheirLengths) {
  EXPECT_EQ(kColourHeader.size(), 223u);
  // 24 bytes fewer than the coloured header: two heading colour lines of 12 bytes, ten for a
  // sequence such as ESC[36;40;1m and two for CR LF.
  EXPECT_EQ(kUncolouredHeader.size(), 199u);
  EXPECT_EQ(kPlainHeader.size(), 261u);
}

TEST_F(ScreenFiles, ADayWithoutEntriesIsHeaderAndTrailer) {
  run(kOtherDays);
  EXPECT_EQ(colourFile(), kColourHeader + kColourTrailer);
  EXPECT_EQ(plainFile(), kPlainHeader + kPlainTrailer);
}

TEST_F(ScreenFiles, TheFullestDayFillsEveryRow) {
  run(kFullestDay);
  EXPECT_EQ(colourFile(), kColourHeader + kFullestColourEntries + kColourTrailer);
  EXPECT_EQ(plainFile(), kPlainHeader + kFullestPlainEntries + kPlainTrailer);
  // Eight header lines, eleven entries and three trailer lines make 22; the plain header has one
  // line fewer.
  EXPECT_EQ(lineCount(colourFile()), 22u);
  EXPECT_EQ(lineCount(plainFile()), 21u);
}

class InvalidHeadingDigit : public ScreenFiles, public ::testing::WithParamInterface<const char*> {};

// The digit must be exactly one character from 1 to 7, so "07" and "6 " fail as "8" does. Entry
// colours and the plain file do not depend on it.
TEST_P(InvalidHeadingDigit, LeavesOutTheHeadingColourLinesOnly) {
  config_.headingColourDigit = GetParam();
  run(kFullestDay);
  EXPECT_EQ(colourFile(), kUncolouredHeader + kFullestColourEntries + kColourTrailer);
  EXPECT_EQ(plainFile(), kPlainHeader + kFullestPlainEntries + kPlainTrailer);
}

INSTANTIATE_TEST_SUITE_P(Digits, InvalidHeadingDigit, ::testing::Values("8", "0", "", "07", "6 ", "a"));

// Unlike a bad heading digit, this drops whole entry lines from the colour file, position and text
// included.
TEST_F(ScreenFiles, AnInvalidEntryDigitLeavesOutTheColourEntriesOnly) {
  config_.entryColourDigit = "9";
  run(kFullestDay);
  EXPECT_EQ(colourFile(), kColourHeader + kColourTrailer);
  EXPECT_EQ(plainFile(), kPlainHeader + kFullestPlainEntries + kPlainTrailer);
}

// The digit follows a 3 in the sequence: heading digit 1 gives 31 in both heading colour lines,
// entry digit 7 gives 37. The trailer keeps its own colours.
TEST_F(ScreenFiles, EachValidDigitSelectsItsColour) {
  config_.headingColourDigit = "1";
  config_.entryColourDigit = "7";
  run("E0704 Only event\r\n");
  EXPECT_EQ(colourFile(),
            "\x1b[31;40;1m\r\n"
            "\x1b[40m\x1b[2J\x1b[40m\x1b[1;1HBIRTHDAYS ON THIS DATE!\r\n"
            "\x1b[31;40;1m\r\n"
            "\x1b[2;1H***********************\r\n"
            "\x1b[9;1HHISTORICAL EVENTS ON THIS DATE!\r\n"
            "\x1b[10;1H*******************************\r\n"
            "\x1b[17;1HCELEBRATIONS!\r\n"
            "\x1b[18;1H*************\r\n"
            "\x1b[11;1H\x1b[37;40;1m Only event\r\n" +
                kColourTrailer);
}

TEST_F(ScreenFiles, AnEmptyClosingTextEndsWithAnEmptyLine) {
  config_.closingText = "";
  run(kOtherDays);
  EXPECT_EQ(colourFile(), kColourHeader +
                              "\x1b[20;1H \r\n"
                              "\x1b[36;40;1mMade daily by \x1b[33;40;1mAlmanac 1.02\x1b[0m\r\n"
                              "\r\n");
  EXPECT_EQ(plainFile(), kPlainHeader +
                             "\x1b[20;1H \r\n"
                             "Made daily by Almanac 1.02\r\n"
                             "\r\n");
}

// Entries are written as found, not by row, so row 19 comes before row 3. The bare key "B0704"
// still takes row 3 with an empty text, which puts the second child on row 4.
TEST_F(ScreenFiles, ACelebrationFoundFirstIsWrittenFirst) {
  run("C0704 1Monday's feast\r\n"
      "B0704\r\n"
      "B0704 Second child\r\n");
  EXPECT_EQ(plainFile(), kPlainHeader +
                             "\x1b[19;1H\x1b[37;40;1mMonday's feast\r\n"
                             "\x1b[3;1H\x1b[37;40;1m\r\n"
                             "\x1b[4;1H\x1b[37;40;1m Second child\r\n" +
                             kPlainTrailer);
  EXPECT_EQ(colourFile(), kColourHeader +
                              "\x1b[19;1H\x1b[33;40;1mMonday's feast\r\n"
                              "\x1b[3;1H\x1b[33;40;1m\r\n"
                              "\x1b[4;1H\x1b[33;40;1m Second child\r\n" +
                              kColourTrailer);
}

TEST_F(ScreenFiles, ARunOnTheSameNamesRewritesThemWhole) {
  // The longer result comes first, so that appended or left-over bytes would show after the
  // second, shorter one.
  run(kFullestDay);
  host_.setFile(inWork("JUL.DAT"), kOtherDays);
  ASSERT_EQ(runAlmanac(host_), 0);
  EXPECT_EQ(colourFile(), kColourHeader + kColourTrailer);
  EXPECT_EQ(plainFile(), kPlainHeader + kPlainTrailer);
}

// The colour digits of ALMANAC.CFG are the seven ANSI colours past black;
// any other text is no colour.
TEST(ColourDigits, AreOneToSevenAlone) {
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"1", "\x1b[31;40;1m"}, {"4", "\x1b[34;40;1m"}, {"7", "\x1b[37;40;1m"},
      {"0", std::nullopt},    {"8", std::nullopt},    {"", std::nullopt},
      {"12", std::nullopt},   {" 1", std::nullopt},   {"a", std::nullopt},
  };
  for (const auto& [digit, sequence] : cases) EXPECT_EQ(colourSequence(digit), sequence) << '"' << digit << '"';
}

}  // namespace
}  // namespace almanac::test
