/*
 * Loads the bytes of a month file through a fake host and checks the lines that come out, then
 * passes one such table on to scanEntries().
 */
#include "select/month_file.h"

#include <gtest/gtest.h>

#include "support/fake_host.h"
#include "select/entries.h"

namespace almanac::test {
namespace {

// Also checks that loadMonthFile() has closed its file by the time it returns.
LineTable loaded(const std::string& bytes) {
  FakeHost host;
  host.setFile(inWork("JUL.DAT"), bytes);
  TextStore store;
  Channels channels(host, store);
  LineTable lines = loadMonthFile(channels, "JUL.DAT");
  EXPECT_EQ(host.openFiles(), 0u);
  return lines;
}

struct Case {
  const char* what;
  std::string bytes;
  LineTable lines;
};

// Only CR LF ends a line, and byte 26 ends the file wherever it stands. The literal is split after
// \x1a because the B that follows would be read as another hex digit.
TEST(LoadMonthFile, ReadsEveryLineUpToTheEndOfTheFile) {
  const Case cases[] = {
      {"lines ended by CR LF", "B0704 a\r\nE0704 b\r\n", {"B0704 a", "E0704 b"}},
      {"a last line without its line end", "B0704 a\r\nB0704 b", {"B0704 a", "B0704 b"}},
      {"empty lines", "\r\n\r\nB0704 x\r\n", {"", "", "B0704 x"}},
      {"an empty file", "", {}},
      {"byte 26 ending the file", "B0704 First\r\n\x1a" "B0704 Hidden\r\n", {"B0704 First"}},
      {"byte 26 within a line", "B0704 Fir\x1a" "st\r\n", {"B0704 Fir"}},
      {"lines ended by LF alone", "E0704 one\nB0704 two\n", {"E0704 one\nB0704 two\n"}},
      {"blanks, tabs, quotes and commas kept", " B0704 \"a\",\tb \r\n", {" B0704 \"a\",\tb "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(loaded(c.bytes), c.lines);
  }
}

// Without CR LF the whole file is one line; its first letter makes it an event, and the birthday
// becomes part of the text.
TEST(LoadMonthFile, AFileOfLinesEndedByLineFeedsIsChosenByItsFirstCharacters) {
  std::vector<std::string> texts;
  scanEntries(loaded("E0704 one\nB0704 two\n"), buildEntryKeys({1994, 7, 4, 1}, 1),
              [&](const ChosenEntry& entry) { texts.emplace_back(entry.text); });
  EXPECT_EQ(texts, std::vector<std::string>{" one\nB0704 two\n"});
}

TEST(LoadMonthFile, ReadsFifteenHundredLinesWhole) {
  EXPECT_EQ(loaded(fifteenHundredLineJuly()).size(), 1500u);
}

}  // namespace
}  // namespace almanac::test
