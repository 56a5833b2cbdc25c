// An entry's words: what a terminal prints of it, and what is read out.
#include "show/entry_text.h"

#include <gtest/gtest.h>

namespace almanac {
namespace {

TEST(EntryText, KeepsWhatATerminalPrintsAndReadsOutNoDecoration) {
  const struct {
    const char* bytes;
    const char* printed;
    const char* spoken;
  } cases[] = {
      {" Independence Day", "Independence Day", "Independence Day"},
      {"\x1b[5;1mBlink\x1b[0m and \x1b[31mred", "Blink and red", "Blink and red"},
      {"bell\x07 tab\there\x7f", "bell tab here", "bell tab here"},
      {"cut short \x1b[3", "cut short", "cut short"},
      {"a \xC9\xCD\xBB box, \xB0\xB1\xB2 and \xDB\xDF", "a \xC9\xCD\xBB box, \xB0\xB1\xB2 and \xDB\xDF", "a box, and"},
      {"*** NEW *** 5 * 3", "*** NEW *** 5 * 3", "NEW 5 * 3"},
      {"P\x82rez \xE1", "P\x82rez \xE1", "P\x82rez \xE1"},  // letters of the code page stay
      {"\xC4\xC4\xC4", "\xC4\xC4\xC4", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(printedText(c.bytes), c.printed);
    EXPECT_EQ(spokenText(printedText(c.bytes)), c.spoken);
  }
}

}  // namespace
}  // namespace almanac
