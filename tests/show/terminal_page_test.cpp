/*
 * Feeds page texts to terminalPage and compares what comes back. Colour sequences, cursor moves,
 * clears and CP437 bytes are expected unchanged, while other escape sequences and stray control
 * bytes are expected as readable text. The rows of kCases become named tests of one parameterised
 * suite.
 */
#include "show/terminal_page.h"

#include <gtest/gtest.h>

#include <string>

#include "support/named_case.h"

namespace almanac {
namespace {

using e2e::NamedCase;

struct PageCase : NamedCase {
  std::string page;
  std::string shown;
};

// In a sequence that may not pass, ESC becomes the four characters \x1b and the printable rest
// stays. Literals such as "a\x1b" "cb" are split because a hex escape would otherwise swallow the
// hex digits after it.
const PageCase kCases[] = {
    {{"ColoursCursorMovesAndClearsPass"},
     "\x1b[40m\x1b[2J\x1b[1;1H\x1b[36;40;1mBIRTHDAYS\r\n\x1b[0m\x1b[K\x1b[2A\x1b[10C\x1b[f",
     "\x1b[40m\x1b[2J\x1b[1;1H\x1b[36;40;1mBIRTHDAYS\r\n\x1b[0m\x1b[K\x1b[2A\x1b[10C\x1b[f"},
    {{"WindowTitleIsShown"}, "\x1b[3;1H\x1b]0;owned\x07Hawthorne", "\x1b[3;1H\\x1b]0;owned\\x07Hawthorne"},
    {{"ClipboardIsShown"}, "\x1b]52;c;cm0gLXJmIH4=\x1b\\", "\\x1b]52;c;cm0gLXJmIH4=\\x1b\\"},
    {{"DcsIsShown"}, "\x1bP+q544e\x1b\\", "\\x1bP+q544e\\x1b\\"},
    {{"ResetIsShown"}, "a\x1b" "cb", "a\\x1bcb"},
    {{"PrivateModesAreShown"}, "\x1b[?25l\x1b[?1049h", "\\x1b[?25l\\x1b[?1049h"},
    {{"OtherFinalBytesAreShown"}, "\x1b[6n\x1b[1;24r\x1b[5i", "\\x1b[6n\\x1b[1;24r\\x1b[5i"},
    {{"SequenceWithoutItsEnd"}, "\x1b[31", "\\x1b[31"},
    {{"LoneEscape"}, "x\x1b", "x\\x1b"},
    {{"BellBackspaceAndShiftOut"}, "a\x07\x08\x0e" "b", "a\\x07\\x08\\x0eb"},
    {{"Cp437BytesStay"}, "\xDA\xC4\xBF \x82\x9B", "\xDA\xC4\xBF \x82\x9B"},
};

class TerminalPage : public testing::TestWithParam<PageCase> {};

TEST_P(TerminalPage, PassesOnlyWhatAPageIsMadeOf) { EXPECT_EQ(terminalPage(GetParam().page), GetParam().shown); }

INSTANTIATE_TEST_SUITE_P(Show, TerminalPage, testing::ValuesIn(kCases), e2e::caseName<PageCase>);

}  // namespace
}  // namespace almanac
