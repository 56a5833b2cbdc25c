/*
 * Writes ALMANAC.CFG to a scratch directory, reads it with readConfiguration through channels on
 * the real host, and compares the fields or the failure. Most files are kFirstTwelve with a tail
 * that sets the page-script switch and its colours, so a test shows only the part it is about.
 * Some tests read several files in a row, which works only because the channel is free again after
 * each.
 */
#include "config/configuration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/host.h"
#include "support/in_scratch_directory.h"
#include "support/outcome.h"

namespace almanac {
namespace {

/// Every field of the record, the two colour codes last, as texts.
std::vector<std::string> fieldsOf(const Configuration& c) {
  // The expected lists in the tests follow this order, so a change here must be made in them too.
  return {c.outputDirectory,   c.baseName,
          c.compilerDirectory, c.headingColourDigit,
          c.entryColourDigit,  c.colourExtension,
          c.plainExtension,    c.closingText,
          std::to_string(c.pageScriptSwitch),
          std::to_string(c.headingColourNumber),
          std::to_string(c.entryColourNumber),
          std::to_string(c.windowColourNumber),
          c.headingColourCode, c.entryColourCode};
}

// Holds records 1 to 11; what a test appends starts with record 12, the page-script switch.
const std::string kFirstTwelve =
    "Almanac\r\nSysop\r\n99999\r\nC:\\BBS\\TODAY\\\r\nToday\r\nC:\\FX\\\r\n"
    "4\r\n7\r\nCLR\r\nANS\r\nSee you tomorrow!\r\n";

class ConfigurationTest : public test::InScratchDirectory {
 protected:
  /// The record read from a configuration file holding `bytes`.
  Configuration read(const std::string& bytes) {
    scratch_.write("ALMANAC.CFG", bytes);
    return readConfiguration(channels_);
  }
  std::string failureReading(const std::string& bytes) {
    scratch_.write("ALMANAC.CFG", bytes);
    // Gives the failure as a text such as "fail: Overflow", so that a table of cases can compare
    // it.
    std::string outcome = test::outcomeOf([&] { readConfiguration(channels_); });
    channels_.closeAll();  // as the way out of a failed run does
    return outcome;
  }

  // Must be declared before channels_, which is built with it: members are initialized in the
  // order of their declaration.
  TextStore store_;
  Channels channels_{realHost(), store_};
};

TEST_F(ConfigurationTest, TwelveFieldsWithoutPageScriptAreComplete) {
  // Starts with record 4, as fieldsOf shows nothing of the first three. With the switch at 0 the
  // colour numbers are 0 and their codes empty.
  const std::vector<std::string> expected = {"C:\\BBS\\TODAY\\", "Today", "C:\\FX\\", "4", "7", "CLR", "ANS",
                                             "See you tomorrow!", "0", "0", "0", "0", "", ""};
  EXPECT_EQ(fieldsOf(read(kFirstTwelve + "0\r\n")), expected);
  // The last field may end with the file instead of a line end.
  EXPECT_EQ(fieldsOf(read(kFirstTwelve + "0")), expected);
  // What follows a switch of 0 is not read.
  EXPECT_EQ(fieldsOf(read(kFirstTwelve + "0\r\n15\r\n14\r\n7\r\n")), expected);
  // The file is closed again: channel 1 is free.
  EXPECT_EQ(test::outcomeOf([&] { channels_.openForReading("ALMANAC.CFG", 1); }), test::kDone);
}

TEST_F(ConfigurationTest, ReadsThePageScriptColoursWhenTheSwitchIsOn) {
  // The 16 is kept as a number but has no code, since codes exist for 1 to 15 only.
  const std::vector<std::string> expected = {"C:\\BBS\\TODAY\\", "Today", "C:\\FX\\", "4", "7", "CLR", "ANS",
                                             "See you tomorrow!", "1", "15", "16", "7", "{15}", ""};
  EXPECT_EQ(fieldsOf(read(kFirstTwelve + "1\r\n15\r\n16\r\n7\r\nanything after\r\n")), expected);
  // A switch of 2 counts as on too, so the colours are read; 0 gives no code, and the negative
  // window colour stays as it is.
  Configuration other = read(kFirstTwelve + "2\r\n0\r\n3\r\n-3\r\n");
  EXPECT_EQ(other.headingColourCode, "");
  EXPECT_EQ(other.entryColourCode, "{3}");
  EXPECT_EQ(other.windowColourNumber, -3);
}

TEST_F(ConfigurationTest, SeveralFieldsOnOneLineReadAsOnePerLine) {
  std::string oneLine =
      "Almanac,Sysop,99999,C:\\BBS\\TODAY\\,Today,C:\\FX\\,4,7,CLR,ANS,See you tomorrow!,1,15,16,7\r\n";
  // Mixes the separators: commas with and without blanks round them, line ends, and blanks alone
  // between the last four numbers.
  std::string mixed =
      "Almanac,Sysop\r\n99999 , C:\\BBS\\TODAY\\,Today\r\nC:\\FX\\\r\n4,7\r\n"
      "CLR,ANS,See you tomorrow!\r\n1 15 16 7\r\n";
  std::vector<std::string> perLine = fieldsOf(read(kFirstTwelve + "1\r\n15\r\n16\r\n7\r\n"));
  EXPECT_EQ(fieldsOf(read(oneLine)), perLine);
  EXPECT_EQ(fieldsOf(read(mixed)), perLine);
}

TEST_F(ConfigurationTest, AQuotedFieldHoldsAComma) {
  // Quotes keep the comma and the blanks inside them, while the blanks after the closing quote are
  // dropped. Two commas in a row make an empty field.
  Configuration config = read(
      "Almanac,Sysop,0,\"C:\\OUT,1\\\",Today,,4,7,CLR,ANS,\"  Bye, see you!  \"  ,0\r\n");
  EXPECT_EQ(config.outputDirectory, "C:\\OUT,1\\");
  EXPECT_EQ(config.compilerDirectory, "");
  EXPECT_EQ(config.closingText, "  Bye, see you!  ");
  EXPECT_EQ(config.pageScriptSwitch, 0);
}

TEST_F(ConfigurationTest, StopsOnAFileThatIsShortOrOutOfRange) {
  // Numbers must fit 16 signed bits, so 32768 and -32769 overflow. The byte 1A ends the file, and
  // the 0 after it is never reached; its literal is split because the 0 would otherwise count as
  // another hex digit of the escape.
  const std::pair<std::string, std::string> cases[] = {
      {kFirstTwelve, "fail: Input past end of file"},
      {"Almanac,Sysop,0\r\n", "fail: Input past end of file"},
      {"", "fail: Input past end of file"},
      {kFirstTwelve + "1\r\n15\r\n14\r\n", "fail: Input past end of file"},
      {kFirstTwelve + "40000\r\n", "fail: Overflow"},
      {kFirstTwelve + "1\r\n15\r\n-32769\r\n7\r\n", "fail: Overflow"},
      {kFirstTwelve + "1\r\n15\r\n14\r\n32768\r\n", "fail: Overflow"},
      {kFirstTwelve + "\x1a" "0\r\n", "fail: Input past end of file"},
  };
  for (const auto& [bytes, failure] : cases) EXPECT_EQ(failureReading(bytes), failure) << bytes;
}

TEST_F(ConfigurationTest, NamesTheRecordWhereReadingStops) {
  auto withLf = [](std::string bytes) {
    // Erases the CR of each pair and leaves its LF, until no pair is left.
    for (std::size_t at; (at = bytes.find("\r\n")) != std::string::npos;) bytes.erase(at, 1);
    return bytes;
  };
  const std::string quoted = "\"Almanac\"\r\n\"Sysop\"\r\n1\r\n\"OUT\\\"\r\n\"Today\"\r\n";
  // The number is that of the record being read when reading stops: after three fields it is 4.
  // With the switch on, the three colours make 12 + 3 = 15 the last.
  const std::pair<std::string, int> cases[] = {
      {"", 1},
      {"Almanac,Sysop,0\r\n", 4},
      {kFirstTwelve, 12},
      {kFirstTwelve + "1\r\n15\r\n14\r\n", 15},
      {kFirstTwelve + "40000\r\n", 12},
      {withLf(kFirstTwelve + "0\r\n"), 2},  // record 1 runs on to the end
      {withLf(quoted), 3},                     // record 2 does, after a closing quote
      {kFirstTwelve + "0\r\n", 12},          // read whole: the last record
      {kFirstTwelve + "1\r\n15\r\n14\r\n7\r\n", 15},
  };
  for (const auto& [bytes, record] : cases) {
    scratch_.write("ALMANAC.CFG", bytes);
    // No record has the number -1, so a call that never sets it fails the comparison.
    int reading = -1;
    test::outcomeOf([&] { readConfiguration(channels_, &reading); });
    channels_.closeAll();
    EXPECT_EQ(reading, record) << bytes;
  }
}

TEST_F(ConfigurationTest, StopsWithoutAConfigurationFile) {
  // A name one letter short must not be taken for the configuration file.
  scratch_.write("ALMANAC.CF", "x");
  EXPECT_EQ(test::outcomeOf([&] { readConfiguration(channels_); }), "fail: File not found");
}

TEST(ColourCode, IsOneToFifteenInBraces) {
  // Covers both sides of each limit, 0 and 1, 15 and 16, and the two ends of the 16-bit range.
  const std::pair<std::int16_t, std::string> codes[] = {
      {1, "{1}"}, {9, "{9}"}, {15, "{15}"}, {0, ""}, {16, ""}, {-1, ""}, {32767, ""}, {-32768, ""}};
  for (const auto& [number, code] : codes) EXPECT_EQ(colourCode(number), code) << number;
}

}  // namespace
}  // namespace almanac
