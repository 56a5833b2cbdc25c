/*
 * Checks, row by row from a table, that commandText() joins a program name and its arguments into
 * a line a shell splits into the same words again.
 */
#include "textfile/board_places.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/named_case.h"

namespace almanac {
namespace {

using e2e::NamedCase;

struct CommandCase : NamedCase {
  std::vector<std::string_view> arguments;
  const char* text;  // as a shell gets the words back
};

// Words a shell would change are in single quotes: those with a backslash, a blank, or signs such
// as $ ; and *. No escape works inside single quotes, so a quote in a word closes them, stands
// escaped, and opens them again. An empty word needs '' or it would vanish.
const CommandCase kCases[] = {
    {{"NoArguments"}, {}, "almanac"},
    {{"PlainWords"}, {"--show", "07/04", "1994-07-04"}, "almanac --show 07/04 1994-07-04"},
    {{"DosPath"}, {"--html", "--output", "OUT\\TODAY.HTM"}, "almanac --html --output 'OUT\\TODAY.HTM'"},
    {{"Blank"}, {"--birthdays", "my file"}, "almanac --birthdays 'my file'"},
    {{"QuoteInside"}, {"it's"}, "almanac 'it'\\''s'"},
    {{"ShellWords"}, {"$(id)", ";", "*"}, "almanac '$(id)' ';' '*'"},
    {{"EmptyWord"}, {""}, "almanac ''"},
};

class CommandText : public testing::TestWithParam<CommandCase> {};

TEST_P(CommandText, GivesTheWordsBackToAShell) {
  EXPECT_EQ(commandText("almanac", GetParam().arguments), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Textfile, CommandText, testing::ValuesIn(kCases), e2e::caseName<CommandCase>);

}  // namespace
}  // namespace almanac
