/*
 * Checks that control bytes come out as \x and two hex digits, while tabs, printable text, UTF-8
 * letters and code page 437 art pass unchanged. visibleLines does the same but leaves line feeds
 * in place.
 */
#include "textfile/visible_text.h"

#include <gtest/gtest.h>

#include <string>

#include "support/named_case.h"

namespace almanac {
namespace {

using e2e::NamedCase;

struct VisibleCase : NamedCase {
  std::string text;
  std::string shown;
};

// C2 9B is well-formed UTF-8 but encodes a control character, so both its bytes are escaped. In
// the sequence cut short, E2 stays and the stray 80 is escaped.
const VisibleCase kCases[] = {
    {{"Osc52SetsNoClipboard"}, "\x1b]52;c;cm0gLXJmIH4=\x07", "\\x1b]52;c;cm0gLXJmIH4=\\x07"},
    {{"DcsAndItsEnd"}, "\x1bP1$r\x1b\\", "\\x1bP1$r\\x1b\\"},
    {{"ResetOfTheTerminal"}, "a\x1b" "cb", "a\\x1bcb"},
    {{"LineEndsAndNul"}, std::string("one\r\ntwo\0", 9), "one\\x0d\\x0atwo\\x00"},
    {{"DeleteByte"}, "x\x7Fy", "x\\x7fy"},
    {{"TabStays"}, "07/04\tHawthorne", "07/04\tHawthorne"},
    {{"Utf8Stays"}, "Zo\xC3\xAB B\xC3\xBCrgi \xE2\x80\x94 \xF0\x9F\x8E\x89", "Zo\xC3\xAB B\xC3\xBCrgi \xE2\x80\x94 \xF0\x9F\x8E\x89"},
    {{"Cp437ArtStays"}, "\xDA\xC4\xC4\xBF \xB0\xB1\xDB", "\xDA\xC4\xC4\xBF \xB0\xB1\xDB"},
    {{"RawC1ControlsAreShown"}, "a\x9B" "31mb\x9D" "0;t", "a\\x9b31mb\\x9d0;t"},
    {{"C1ControlsInUtf8AreShown"}, "a\xC2\x9B" "31m", "a\\xc2\\x9b31m"},
    {{"Utf8SequenceCutShort"}, "\xE2\x80", "\xE2\\x80"},
    {{"EmptyText"}, "", ""},
};

class VisibleText : public testing::TestWithParam<VisibleCase> {};

TEST_P(VisibleText, ShowsEveryControlCharacterAndNothingElse) {
  EXPECT_EQ(visibleText(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Textfile, VisibleText, testing::ValuesIn(kCases), e2e::caseName<VisibleCase>);

TEST(VisibleLines, KeepTheirLineEnds) {
  // Only the line feed counts as a line end here; the carriage return before it is shown as \x0d.
  EXPECT_EQ(visibleLines("one \x1b]0;t\x07\ntwo\r\n\n"), "one \\x1b]0;t\\x07\ntwo\\x0d\n\n");
}

}  // namespace
}  // namespace almanac
