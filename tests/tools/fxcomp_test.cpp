/*
 * Tests a page compiler at several levels: checking a script into a page and a list of faults,
 * drawing a page as SVG, and the whole job from script file to picture file. The whole job runs
 * first against a host in memory, then as the built program in a scratch directory. Many fault
 * cases take a valid script and replace one line, so that a report can come from that line alone.
 * The file tests also check what is left behind, since a failed run must neither leave a picture
 * nor touch an older one.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>

#include "support/harness.h"
#include "support/named_case.h"
#include "support/fake_host.h"
#include "fxcomp/compile.h"
#include "fxcomp/page_check.h"
#include "fxcomp/page_picture.h"
#include "fxcomp/pc_colours.h"
#include "fxcomp/xml_text.h"
#include "support/sample_pages.h"
#include "tools/fullest_day.h"

namespace almanac::fxcomp {
namespace {

using e2e::NamedCase;
using Faults = std::vector<std::string>;
using test::kFullestPage;

/// A day without entries, as the program writes it.
const std::string kEmptyDay = test::kPageHeader + test::kPageTrailer;

/// A small page that holds every kind of drawing, and its picture.
const std::string kTinyPage =
    "WIN,5,10,205,110,Tiny & <Page>, 17 \r\n"
    "BTN,10,10,60,30,0,C\r\n"
    "BOX,70,40,10,60,E\r\n"
    "STY,0\r\n"
    "BIT,12,12,SYS_8X16,{14}Hi, \"you\"\r\n"
    "BIT,12,70,TINY_6X6,caf\x82 \x01\xB0\xFF\r\n"
    "BIT,1,1,SYS_8X16,{3}";

// The window from 5,10 to 205,110 gives a 200 by 100 picture, and its colour 17 wraps to 1, the
// blue #0000AA. The box is given right to left (70 to 10) but drawn from 10 with width 60. Letters
// stand in cells 8 or 6 wide, one tspan each, with the baseline 12 or 5 below the given y: 12 + 12
// = 24, 70 + 5 = 75. Byte 01 takes no cell, and the text that is only {3} draws nothing.
const std::string kTinyPicture =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\" viewBox=\"5 10 200 100\">\n"
    "<title>Tiny &amp; &lt;Page&gt;</title>\n"
    "<rect x=\"5\" y=\"10\" width=\"200\" height=\"100\" fill=\"#0000AA\"/>\n"
    "<polyline points=\"10,30 10,10 60,10\" fill=\"none\" stroke=\"#FFFFFF\"/>\n"
    "<polyline points=\"10,30 60,30 60,10\" fill=\"none\" stroke=\"#555555\"/>\n"
    "<rect x=\"10\" y=\"40\" width=\"60\" height=\"20\" fill=\"none\" stroke=\"#000000\"/>\n"
    "<text y=\"24\" font-family=\"monospace\" font-size=\"13\" fill=\"#FFFF55\" xml:space=\"preserve\">"
    "<tspan x=\"12\">H</tspan><tspan x=\"20\">i</tspan><tspan x=\"28\">,</tspan><tspan x=\"36\"> </tspan>"
    "<tspan x=\"44\">&quot;</tspan><tspan x=\"52\">y</tspan><tspan x=\"60\">o</tspan><tspan x=\"68\">u</tspan><tspan x=\"76\">&quot;</tspan></text>\n"
    "<text y=\"75\" font-family=\"monospace\" font-size=\"6\" fill=\"#FFFFFF\" xml:space=\"preserve\">"
    "<tspan x=\"12\">c</tspan><tspan x=\"18\">a</tspan><tspan x=\"24\">f</tspan><tspan x=\"30\">\xC3\xA9</tspan>"
    "<tspan x=\"36\"> </tspan><tspan x=\"42\">\xE2\x96\x91</tspan><tspan x=\"48\">\xC2\xA0</tspan></text>\n"
    "</svg>\n";

/// `script` with its line `number` (1 the first) put in place of `line`.
std::string withLine(const std::string& script, int number, const std::string& line) {
  std::size_t start = 0;
  // Each step moves past one CR LF, so the script must have at least `number` lines, and the line
  // replaced must end in CR LF too.
  for (int i = 1; i < number; ++i) start = script.find("\r\n", start) + 2;
  // The old line's CR LF stays, so `line` is passed without one; an empty `line` leaves an empty
  // line and keeps the numbers of those after it.
  return script.substr(0, start) + line + script.substr(script.find("\r\n", start));
}

TEST(FxcompCheck, PassesAnEmptyDay) {
  // The cases below name lines of this script by number, so a change in its length must show here
  // first.
  ASSERT_EQ(test::lineCount(kEmptyDay), 18u);
  CheckedPage checked = checkPageScript(kEmptyDay);
  EXPECT_EQ(checked.faults, Faults{});
  EXPECT_EQ(checked.page.window.title, "Almanac Ver 1.02");
  EXPECT_EQ(checked.page.window.colourNumber, 7);
  // The other seven lines, WIN and STY among them, set something up and add no drawing.
  EXPECT_EQ(checked.page.drawings.size(), 11u) << "four buttons, three boxes, four texts";
}

TEST(FxcompCheck, PassesTheFullestDay) {
  ASSERT_EQ(test::lineCount(kFullestPage), 31u);
  CheckedPage checked = checkPageScript(kFullestPage);
  EXPECT_EQ(checked.faults, Faults{});
  // The number is kept as written; it is brought into the range 0 to 15 when the colour is looked
  // up.
  EXPECT_EQ(checked.page.window.colourNumber, -3);
  // The BIT line with nothing behind its last comma still counts as a text.
  EXPECT_EQ(checked.page.drawings.size(), 23u) << "four buttons, three boxes, sixteen texts";
}

TEST(FxcompCheck, TakesALastLineWithoutLineEndAndStopsAtByte26) {
  // Takes off the last CR LF.
  std::string unended = kEmptyDay.substr(0, kEmptyDay.size() - 2);
  EXPECT_EQ(checkPageScript(unended).faults, Faults{});
  EXPECT_EQ(checkPageScript(unended).page.drawings.size(), 11u);
  // Byte 26 ends the script; without that rule the junk would be reported as an unknown command
  // word.
  EXPECT_EQ(checkPageScript(kEmptyDay + "\x1a" + "junk\r\n").faults, Faults{});
}

TEST(FxcompCheck, TakesColourCodesOffTheTextAndKeepsItsCommas) {
  CheckedPage checked = checkPageScript(kTinyPage);
  ASSERT_EQ(checked.faults, Faults{});
  // Index 2 is the first text: the button and the box come before it, and the STY line between
  // them and the text adds no drawing.
  const auto& greeting = std::get<Lettering>(checked.page.drawings[2]);
  EXPECT_EQ(greeting.colour, 14);
  EXPECT_EQ(greeting.text, "Hi, \"you\"");
  // A text without a code in front gets the default colour.
  EXPECT_EQ(std::get<Lettering>(checked.page.drawings[3]).colour, kDefaultTextColour);
}

// One line of the empty day exchanged for another, and the single fault that must follow from it.
struct LineCase : NamedCase {
  int number;
  const char* line;
  const char* fault;  // empty for a line that passes
};

class ChangedLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(ChangedLines, AreReportedWithTheirLineNumber) {
  const LineCase& c = GetParam();
  Faults expected;
  // The first character of an empty text is its closing zero, so a passing line leaves the
  // expected list empty. Comparing whole lists also catches a second, unexpected fault.
  if (*c.fault) expected.push_back(c.fault);
  EXPECT_EQ(checkPageScript(withLine(kEmptyDay, c.number, c.line)).faults, expected);
}

// A command word is looked up before its fields are counted, so BRD with nine fields is only an
// unknown word. A number may have a minus sign and one blank on either side, but no plus sign,
// second blank or inner blank. The text of BIT is everything after the third comma, so it may hold
// commas or be empty, but that comma must be there. Only a closed brace pair at the very front is
// a colour code: in {15}{x} the {x} is text.
INSTANTIATE_TEST_SUITE_P(
    FxcompCheck, ChangedLines,
    ::testing::Values(
        LineCase{{"UnknownWord"}, 5, "BRD,63,21,21", "LINE 5: unknown command word \"BRD\""},
        LineCase{{"LowerCaseWord"}, 7, "sty,0", "LINE 7: unknown command word \"sty\""},
        LineCase{{"EmptyLine"}, 7, "", "LINE 7: unknown command word \"\""},
        LineCase{{"FieldMissing"}, 2, "BTN,20,275,170,300,0", "LINE 2: BTN takes 6 fields, not 5"},
        LineCase{{"FieldTooMany"}, 7, "STY,0,0", "LINE 7: STY takes 1 field, not 2"},
        LineCase{{"NoFields"}, 6, "INT", "LINE 6: INT takes 3 fields, not 0"},
        LineCase{{"BoxFieldTooMany"}, 8, "BOX,20,10,170,35,E,E", "LINE 8: BOX takes 5 fields, not 6"},
        LineCase{{"TextWithoutItsComma"}, 12, "BIT,35,15,SYS_8X16", "LINE 12: BIT takes 4 fields, not 3"},
        LineCase{{"FieldsBeyondAnyCommand"}, 2, "BTN,20,275,170,300,0,C,1,2,3", "LINE 2: BTN takes 6 fields, not 9"},
        LineCase{{"UnknownWordWithManyFields"}, 5, "BRD,1,2,3,4,5,6,7,8,9", "LINE 5: unknown command word \"BRD\""},
        LineCase{{"LetterInNumber"}, 1, "WIN,0,0,6O0,380,Almanac Ver 1.02, 7 ",
                 "LINE 1: field 3 of WIN is not a number: \"6O0\""},
        LineCase{{"WindowColourNoNumber"}, 1, "WIN,0,0,600,380,Almanac Ver 1.02,seven",
                 "LINE 1: field 6 of WIN is not a number: \"seven\""},
        LineCase{{"EmptyNumber"}, 8, "BOX,20,,170,35,E", "LINE 8: field 2 of BOX is not a number: \"\""},
        LineCase{{"PlusSign"}, 5, "BOR,+63,21,21", "LINE 5: field 1 of BOR is not a number: \"+63\""},
        LineCase{{"TwoBlanks"}, 16, "BIT,142,  340,TINY_6X6,x", "LINE 16: field 2 of BIT is not a number: \"  340\""},
        LineCase{{"BlankInside"}, 6, "INT,63,2 1,21", "LINE 6: field 2 of INT is not a number: \"2 1\""},
        LineCase{{"SignAlone"}, 7, "STY,-", "LINE 7: field 1 of STY is not a number: \"-\""},
        LineCase{{"TooLarge"}, 7, "STY,99999999999", "LINE 7: field 1 of STY is not a number: \"99999999999\""},
        LineCase{{"ButtonStyle"}, 3, "BTN,20,10,170,35,1,C", "LINE 3: field 5 of BTN must be \"0\", not \"1\""},
        LineCase{{"ButtonKind"}, 3, "BTN,20,10,170,35,0,c", "LINE 3: field 6 of BTN must be \"C\", not \"c\""},
        LineCase{{"BoxKind"}, 9, "BOX,20,140,170,165,F", "LINE 9: field 5 of BOX must be \"E\", not \"F\""},
        LineCase{{"ColourZero"}, 12, "BIT,35,15,SYS_8X16,{0}Birthdays Today",
                 "LINE 12: bad colour code \"{0}\"; the codes are {1} to {15}"},
        LineCase{{"ColourSixteen"}, 13, "BIT,25,145,SYS_8X16,{16}Today in History ",
                 "LINE 13: bad colour code \"{16}\"; the codes are {1} to {15}"},
        LineCase{{"ColourLetter"}, 14, "BIT,40,280,SYS_8X16,{x}Celebrations ",
                 "LINE 14: bad colour code \"{x}\"; the codes are {1} to {15}"},
        LineCase{{"ColourLeadingZero"}, 14, "BIT,40,280,SYS_8X16,{07}Celebrations ",
                 "LINE 14: bad colour code \"{07}\"; the codes are {1} to {15}"},
        LineCase{{"ColourEmpty"}, 14, "BIT,40,280,SYS_8X16,{}", "LINE 14: bad colour code \"{}\"; the codes are {1} to {15}"},
        LineCase{{"UnknownFont"}, 16, "BIT,142,340,TINY_6X8,{15}Made daily",
                 "LINE 16: unknown font \"TINY_6X8\"; the fonts are SYS_8X16 and TINY_6X6"},
        LineCase{{"LowerCaseFont"}, 12, "BIT,35,15,sys_8x16,Birthdays Today",
                 "LINE 12: unknown font \"sys_8x16\"; the fonts are SYS_8X16 and TINY_6X6"},
        LineCase{{"WindowNotFirst"}, 1, "STY,0", "LINE 1: a page begins with WIN, not STY"},
        LineCase{{"SecondWindow"}, 7, "WIN,0,0,600,380,Again, 7 ", "LINE 7: a second WIN; a page has one window"},
        LineCase{{"WindowWithoutArea"}, 1, "WIN,0,0,600,0,Flat, 7 ",
                 "LINE 1: the window has no area: its right and bottom edges must lie beyond its left and top"},
        LineCase{{"NumberWithBothBlanks"}, 16, "BIT,142, 340 ,TINY_6X6,x", ""},
        LineCase{{"NegativeNumbers"}, 8, "BOX,-3 ,-10,170,35,E", ""},
        LineCase{{"WindowColourWithoutBlanks"}, 1, "WIN,0,0,600,380,Almanac Ver 1.02,7", ""},
        LineCase{{"ColourOne"}, 12, "BIT,35,15,SYS_8X16,{1}Birthdays Today", ""},
        LineCase{{"CommasInText"}, 12, "BIT,35,15,SYS_8X16,{15}Born, lived, died,", ""},
        LineCase{{"BraceWithoutClose"}, 12, "BIT,35,15,SYS_8X16,{not a code", ""},
        LineCase{{"CodeOnlyAtTheFront"}, 12, "BIT,35,15,SYS_8X16,Birthdays {0}", ""},
        LineCase{{"SecondCodeIsText"}, 12, "BIT,35,15,SYS_8X16,{15}{x}", ""},
        LineCase{{"EmptyText"}, 12, "BIT,35,15,SYS_8X16,", ""},
        LineCase{{"SmallFontAnywhere"}, 12, "BIT,35,15,TINY_6X6,Birthdays Today", ""}),
    e2e::caseName<LineCase>);

TEST(FxcompCheck, ReportsEveryFaultInLineOrder) {
  std::string script = withLine(kEmptyDay, 3, "BTN,20,10,170,35,0");
  // Each replacement puts one line in place of one line, so the numbers 12 and 17 still point at
  // the lines they did before.
  script = withLine(script, 12, "BIT,35,15,SYS_8X8,{0}Birthdays Today");
  script = withLine(script, 17, "BTX,0,0,589,351,0,C");
  EXPECT_EQ(checkPageScript(script).faults,
            (Faults{"LINE 3: BTN takes 6 fields, not 5",
                    "LINE 12: unknown font \"SYS_8X8\"; the fonts are SYS_8X16 and TINY_6X6",
                    "LINE 12: bad colour code \"{0}\"; the codes are {1} to {15}",
                    "LINE 17: unknown command word \"BTX\""}));
}

TEST(FxcompCheck, FindsNoPageInAnEmptyScript) {
  EXPECT_EQ(checkPageScript("").faults, Faults{"LINE 1: the script is empty; a page begins with WIN"});
  // With byte 26 in front nothing is left to read, so the report is the same as for no bytes at
  // all.
  EXPECT_EQ(checkPageScript("\x1a").faults, Faults{"LINE 1: the script is empty; a page begins with WIN"});
}

TEST(FxcompPicture, DrawsEveryKindOfLineOfATinyPage) {
  CheckedPage checked = checkPageScript(kTinyPage);
  // The picture is compared only for a script that passed, so a checking fault is not mistaken for
  // a drawing one.
  ASSERT_EQ(checked.faults, Faults{});
  EXPECT_EQ(pagePicture(checked.page), kTinyPicture);
}

TEST(FxcompPicture, ColoursTheWindowByItsNumberModSixteen) {
  // Negative numbers wrap upwards: -3 is -3 + 16 = 13, the light magenta, where the % of C++ alone
  // would give -3. In the same way 23 wraps to 7.
  const std::pair<int, const char*> cases[] = {{0, "#000000"},  {1, "#0000AA"},  {6, "#AA5500"},  {7, "#AAAAAA"},
                                               {8, "#555555"},  {15, "#FFFFFF"}, {16, "#000000"}, {23, "#AAAAAA"},
                                               {-3, "#FF55FF"}, {-16, "#000000"}};
  for (const auto& [number, colour] : cases) EXPECT_EQ(pcColour(number), colour) << number;
}

TEST(FxcompPicture, WritesCodePage437AsUnicodeWithoutControlBytes) {
  auto xmlText = [](std::string_view cp437) {
    // The text is added behind a character that would itself be escaped, which shows that only the
    // new part is converted.
    std::string out = "<";
    appendXmlText(out, cp437);
    return out.substr(1);  // what was there before stays
  };
  EXPECT_EQ(xmlText("\x80\x9E\xE1\xFB\xC5\xDB"), "\xC3\x87\xE2\x82\xA7\xC3\x9F\xE2\x88\x9A\xE2\x94\xBC\xE2\x96\x88");
  // The length 9 takes in the literal's own closing zero, so a control byte at the very end is
  // dropped too.
  EXPECT_EQ(xmlText(std::string("a\tb\x7f\r\n\0c", 9)), "abc");
  // The four are a, b, the byte 80 and c; the tab, 7F and the zero have no cell.
  EXPECT_EQ(shownCharacters(std::string("a\tb\x7f\x80\0c", 7)), 4u);
  EXPECT_EQ(xmlText("Tom & \"Jerry\" <3>"), "Tom &amp; &quot;Jerry&quot; &lt;3&gt;");
}

TEST(FxcompPicture, DrawsLongTextsWholeAndInOrder) {
  // Characters of one to six bytes in the picture, in texts far longer than
  // the usual line, and a title of 700 escaped characters.
  const std::pair<char, std::string> characters[] = {
      {'a', "a"}, {'&', "&amp;"}, {'\x82', "\xC3\xA9"}, {'\xB0', "\xE2\x96\x91"}, {'<', "&lt;"}, {'"', "&quot;"}};
  std::string text, title(700, '&'), drawnTitle;
  for (int i = 0; i < 700; ++i) drawnTitle += "&amp;";
  // Cycles through the six characters, so that every escape and byte length comes up again and
  // again along the text.
  for (int i = 0; i < 400; ++i) text += characters[i % 6].first;
  CheckedPage checked = checkPageScript("WIN,0,0,600,380," + title + ",1\r\nBIT,10,20,TINY_6X6," + text +
                                        "\r\nBIT,7,40,SYS_8X16,\x01" + text + "\r\n");
  ASSERT_EQ(checked.faults, Faults{});
  std::string picture = pagePicture(checked.page);
  // Builds the expected cells: character i stands at x + i * width. In the small font the last one
  // is at 10 + 399 * 6 = 2404, far beyond the 600-pixel window, so nothing may be cut off at its
  // edge.
  auto drawn = [&](int x, int width) {
    std::string tspans;
    for (int i = 0; i < 400; ++i)
      tspans += "<tspan x=\"" + std::to_string(x + i * width) + "\">" + characters[i % 6].second + "</tspan>";
    return "xml:space=\"preserve\">" + tspans + "</text>\n";
  };
  EXPECT_NE(picture.find("<title>" + drawnTitle + "</title>\n"), std::string::npos);
  EXPECT_NE(picture.find(drawn(10, 6)), std::string::npos);
  EXPECT_NE(picture.find(drawn(7, 8)), std::string::npos) << "the control byte takes no cell";
  EXPECT_TRUE(picture.ends_with("</text>\n</svg>\n"));
}

/// A page compile in memory: C:\WORK with the directory OUT.
class FxcompCompile : public ::testing::Test {
 protected:
  // The script and the picture both lie in OUT, so the directory must exist before a test puts a
  // file there.
  void SetUp() override { host_.addDirectory(test::inWork("OUT")); }

  test::FakeHost host_;
};

TEST_F(FxcompCompile, LeavesThePictureBesideTheScriptAndSaysNothing) {
  host_.setFile(test::inWork("OUT\\DAILY.TFX"), kTinyPage);
  // The path comes without an extension and in mixed case; the compile adds .TFX for the script
  // and .SVG for the picture, and finds the file whatever the case.
  EXPECT_EQ(compilePage(host_, "out\\Daily"), 0);
  EXPECT_EQ(host_.output(), "");
  EXPECT_EQ(host_.file(test::inWork("OUT\\DAILY.SVG")), kTinyPicture);
  // The picture is first written under the name DAILY.$$$, which must be gone once the compile is
  // done.
  EXPECT_EQ(host_.files().size(), 2u) << "the script and the picture, nothing beside them";
  EXPECT_EQ(host_.openFiles(), 0u);
}

TEST_F(FxcompCompile, ReportsTheFaultsAndWritesNothing) {
  // Two faults on separate lines, to show that each gets its own output line with the script's
  // name in front.
  host_.setFile(test::inWork("OUT\\DAILY.TFX"), withLine(withLine(kEmptyDay, 2, "BTN"), 5, "BOR,1,2,x"));
  host_.setFile(test::inWork("OUT\\DAILY.SVG"), "yesterday's picture");
  EXPECT_EQ(compilePage(host_, "OUT\\DAILY"), 1);
  EXPECT_EQ(host_.output(),
            "OUT\\DAILY.TFX: LINE 2: BTN takes 6 fields, not 0\r\n"
            "OUT\\DAILY.TFX: LINE 5: field 3 of BOR is not a number: \"x\"\r\n");
  // A script with faults must leave the picture of an earlier run as it was.
  EXPECT_EQ(host_.file(test::inWork("OUT\\DAILY.SVG")), "yesterday's picture");
  EXPECT_EQ(host_.files().size(), 2u);
}

struct UnreadableCase : NamedCase {
  const char* path;
  const char* report;
};

// Takes the parameter through WithParamInterface because the fixture already derives from Test;
// TestWithParam would bring in that base a second time.
class UnreadableScripts : public FxcompCompile, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableScripts, AreReportedInOneLine) {
  EXPECT_EQ(compilePage(host_, GetParam().path), 1);
  EXPECT_EQ(host_.output(), GetParam().report);
  EXPECT_TRUE(host_.files().empty());
}

// The extension is added to whatever is given, so a path that already ends in .TFX becomes
// DAILY.TFX.TFX, which is no valid name.
INSTANTIATE_TEST_SUITE_P(
    FxcompCompile, UnreadableScripts,
    ::testing::Values(
        UnreadableCase{{"Missing"}, "OUT\\none", "Cannot read page script OUT\\none.TFX: File not found\r\n"},
        UnreadableCase{{"DirectoryMissing"}, "NOWHERE\\DAILY",
                       "Cannot read page script NOWHERE\\DAILY.TFX: Path not found\r\n"},
        UnreadableCase{{"NameOutsideTheForm"}, "OUT\\DAILY.TFX",
                       "Cannot read page script OUT\\DAILY.TFX.TFX: Bad file name\r\n"},
        UnreadableCase{{"OtherDrive"}, "D:\\OUT\\DAILY", "Cannot read page script D:\\OUT\\DAILY.TFX: Device unavailable\r\n"}),
    e2e::caseName<UnreadableCase>);

TEST_F(FxcompCompile, ReadsAScriptOfOneMebibyteButNoMore) {
  const std::string fullest = std::string(kFullestPage);
  // Fills the file up to exactly 1 << 20 = 1048576 bytes. The filler begins with byte 26, where
  // the script ends, so the page itself does not change.
  std::string script = fullest + std::string((1 << 20) - fullest.size(), '\x1a');
  host_.setFile(test::inWork("OUT\\DAILY.TFX"), script);
  EXPECT_EQ(compilePage(host_, "OUT\\DAILY"), 0) << host_.output();

  // One more byte behind the end of the script is enough: the limit counts the bytes of the file,
  // not those of the page.
  host_.setFile(test::inWork("OUT\\DAILY.TFX"), script + "\x1a");
  // Replaces the picture the first compile made, so that a second write would show.
  host_.setFile(test::inWork("OUT\\DAILY.SVG"), "yesterday's picture");
  EXPECT_EQ(compilePage(host_, "OUT\\DAILY"), 1);
  EXPECT_EQ(host_.output(), "Page script OUT\\DAILY.TFX is larger than 1048576 bytes: not read\r\n");
  EXPECT_EQ(host_.file(test::inWork("OUT\\DAILY.SVG")), "yesterday's picture");
  EXPECT_EQ(host_.openFiles(), 0u);
}

TEST_F(FxcompCompile, ReportsAPictureThatCannotBeWritten) {
  host_.setFile(test::inWork("OUT\\DAILY.TFX"), kEmptyDay);
  // The write fails on the temporary name, before anything stands under the picture's own name;
  // the report still names the picture.
  host_.failOnWrite(test::inWork("OUT\\DAILY.$$$"), FailureKind::DiskFull);
  EXPECT_EQ(compilePage(host_, "OUT\\DAILY"), 1);
  EXPECT_EQ(host_.output(), "Cannot write picture OUT\\DAILY.SVG: Disk full\r\n");
  EXPECT_FALSE(host_.file(test::inWork("OUT\\DAILY.SVG")));
  EXPECT_EQ(host_.openFiles(), 0u);
}

/// The built fxcomp in a scratch directory holding out/.
class FxcompProgram : public ::testing::Test {
 protected:
  void SetUp() override { scratch_.makeDirectory("out"); }

  // Runs the program with the path as its one argument and the scratch directory as the place it
  // works in.
  e2e::Outcome compile(const std::string& path) const {
    e2e::Environment environment;
    environment.arguments = {path};
    return scratch_.run(e2e::builtProgram("fxcomp"), environment);
  }

  /// The scratch directory as a DOS path from the root: "\tmp\almAbCdEf".
  std::string dosPathOfScratch() const {
    std::string path = scratch_.path();
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
  }

  e2e::Scratch scratch_;
};

TEST_F(FxcompProgram, DrawsAValidScriptAndEndsWithStatus0) {
  scratch_.write("out/Daily.tfx", kTinyPage);
  e2e::Outcome outcome = compile("OUT\\DAILY");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.output, "");
  // The script is found although its case differs from the path, and a new picture gets its name
  // in capitals.
  EXPECT_EQ(scratch_.tree(), (std::vector<std::string>{"out/", "out/DAILY.SVG", "out/Daily.tfx"}));
  EXPECT_EQ(scratch_.read("out/DAILY.SVG"), kTinyPicture);
}

TEST_F(FxcompProgram, FindsTheScriptFromTheRootAndReusesThePicturesEntry) {
  scratch_.write("out/DAILY.TFX", kTinyPage);
  scratch_.write("out/daily.svg", "yesterday's picture");
  e2e::Outcome outcome = compile(dosPathOfScratch() + "\\out\\daily");
  EXPECT_EQ(outcome.status, 0) << outcome.output;
  // The host's file system may tell daily.svg from DAILY.SVG, so the existing entry must be
  // written again and not joined by a second one.
  EXPECT_EQ(scratch_.tree(), (std::vector<std::string>{"out/", "out/DAILY.TFX", "out/daily.svg"}));
  EXPECT_EQ(scratch_.read("out/daily.svg"), kTinyPicture);
}

TEST_F(FxcompProgram, ReportsTheDamagedLineWithStatus1AndDrawsNothing) {
  scratch_.write("out/DAILY.TFX", withLine(kFullestPage, 20, "BOR,1,1"));
  e2e::Outcome outcome = compile("OUT\\DAILY");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.output, "OUT\\DAILY.TFX: LINE 20: BOR takes 3 fields, not 2\r\n");
  EXPECT_EQ(scratch_.tree(), (std::vector<std::string>{"out/", "out/DAILY.TFX"}));
}

TEST_F(FxcompProgram, ReportsAMissingScriptWithStatus1) {
  e2e::Outcome outcome = compile("OUT\\DAILY");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.output, "Cannot read page script OUT\\DAILY.TFX: File not found\r\n");
  EXPECT_EQ(scratch_.tree(), std::vector<std::string>{"out/"});
}

TEST_F(FxcompProgram, StopsReadingAnEndlessScript) {
  // Whoever can write out/ can put a link to an endless file in the script's place.
  ASSERT_EQ(symlink("/dev/zero", scratch_.hostPath("out/DAILY.TFX").c_str()), 0);
  e2e::Environment environment;
  environment.arguments = {"OUT\\DAILY"};
  // A program that read on to the end of the file would never stop; the time limit turns that into
  // a failed test.
  environment.timeLimit = std::chrono::seconds(10);
  e2e::Outcome outcome = scratch_.run(e2e::builtProgram("fxcomp"), environment);
  EXPECT_EQ(outcome.status, 1);
  // A device has no useful size to ask for beforehand, so the limit has to hold on the bytes as
  // they are read.
  EXPECT_EQ(outcome.output, "Page script OUT\\DAILY.TFX is larger than 1048576 bytes: not read\r\n");
  EXPECT_FALSE(scratch_.read("out/DAILY.SVG"));
}

struct CommandLineCase : NamedCase {
  std::vector<std::string> arguments;
  int status;
  const char* output;  // the start of what it prints
};

class FxcompCommandLines : public FxcompProgram, public ::testing::WithParamInterface<CommandLineCase> {};

TEST_P(FxcompCommandLines, EndWithTheirStatus) {
  e2e::Environment environment;
  environment.arguments = GetParam().arguments;
  e2e::Outcome outcome = scratch_.run(e2e::builtProgram("fxcomp"), environment);
  EXPECT_EQ(outcome.status, GetParam().status);
  // Only as much of the output as is expected gets compared. An empty text therefore matches
  // anything, and for the cases with status 2 the status alone is tested.
  EXPECT_EQ(outcome.output.substr(0, std::string_view(GetParam().output).size()), GetParam().output);
  if (GetParam().status == 0) {
    EXPECT_EQ(outcome.output.back(), '\n');
  }
  // None of these command lines may create a file.
  EXPECT_EQ(scratch_.tree(), std::vector<std::string>{"out/"});
}

// Status 2 marks a wrong command line, as against 1 for a script that cannot be read or has
// faults. Help and version count only when they stand alone: --help with a path is refused.
INSTANTIATE_TEST_SUITE_P(
    FxcompProgram, FxcompCommandLines,
    ::testing::Values(CommandLineCase{{"Help"}, {"--help"}, 0, "usage: fxcomp PATH | --help | --version\n\n"},
                      CommandLineCase{{"Version"}, {"--version"}, 0, "fxcomp 1.02\n"},
                      CommandLineCase{{"UnknownOption"}, {"--verbose"}, 2, ""},
                      CommandLineCase{{"UnknownShortOption"}, {"-h"}, 2, ""},
                      CommandLineCase{{"NoPath"}, {}, 2, ""},
                      CommandLineCase{{"TwoPaths"}, {"OUT\\A", "OUT\\B"}, 2, ""},
                      CommandLineCase{{"HelpWithAPath"}, {"--help", "OUT\\A"}, 2, ""}),
    e2e::caseName<CommandLineCase>);

struct BadScriptCase : NamedCase {
  const char* path;
  std::string script;  // written as out/DAILY.TFX
  const char* report;
};

// The script is stored under the same name in every case, while the path given to the program
// varies.
class FxcompBadScripts : public FxcompProgram, public ::testing::WithParamInterface<BadScriptCase> {};

TEST_P(FxcompBadScripts, AreReportedWithTheScriptsNameAndLine) {
  scratch_.write("out/DAILY.TFX", GetParam().script);
  e2e::Outcome outcome = compile(GetParam().path);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.output, GetParam().report);
  EXPECT_EQ(scratch_.tree(), (std::vector<std::string>{"out/", "out/DAILY.TFX"}));
}

// NamedAsGiven shows that the report repeats the path in the case it was typed. TwoFaults damages
// the first and the last line, so a page that does not begin with WIN must still be checked to its
// end.
INSTANTIATE_TEST_SUITE_P(
    FxcompProgram, FxcompBadScripts,
    ::testing::Values(
        BadScriptCase{{"Empty"}, "OUT\\DAILY", "", "OUT\\DAILY.TFX: LINE 1: the script is empty; a page begins with WIN\r\n"},
        BadScriptCase{{"NamedAsGiven"}, "out\\daily", withLine(kEmptyDay, 7, "STY"),
                      "out\\daily.TFX: LINE 7: STY takes 1 field, not 0\r\n"},
        BadScriptCase{{"TwoFaults"}, "OUT\\DAILY", withLine(withLine(kFullestPage, 1, "STY,0"), 31, "BOR,42,0,0,0"),
                      "OUT\\DAILY.TFX: LINE 1: a page begins with WIN, not STY\r\n"
                      "OUT\\DAILY.TFX: LINE 31: BOR takes 3 fields, not 4\r\n"},
        BadScriptCase{{"OtherName"}, "OUT\\OTHER", kEmptyDay, "Cannot read page script OUT\\OTHER.TFX: File not found\r\n"}),
    e2e::caseName<BadScriptCase>);

TEST_F(FxcompProgram, MakesAPictureThatRendersAsPng) {
  // The converter is an optional tool, so a build that did not find it skips this test instead of
  // failing it.
  if (!e2e::kTools.rsvgConvert) GTEST_SKIP() << "rsvg-convert was not found when the build was configured";
  scratch_.write("out/070494.TFX", kFullestPage);
  ASSERT_EQ(compile("OUT\\070494").status, 0);
  e2e::Environment render;
  render.arguments = {"--output", "page.png", "out/070494.SVG"};
  e2e::Outcome outcome = scratch_.run(*e2e::kTools.rsvgConvert, render);
  EXPECT_EQ(outcome.status, 0) << outcome.output;
  std::optional<std::string> png = scratch_.read("page.png");
  ASSERT_TRUE(png);
  // Every PNG file starts with these eight bytes; the test asks only that the picture could be
  // rendered, not how it looks.
  EXPECT_EQ(png->substr(0, 8), "\x89PNG\r\n\x1a\n");
}

}  // namespace
}  // namespace almanac::fxcomp
