/*
 * Pins the exact bytes of the page script and the command that compiles it. Each test sets
 * config_, runs the program on a July file and compares the page with the header, the expected
 * entry lines and the trailer. The later tests vary colours, the page switch and the compiler
 * directory, up to the longest command that can be run. The compile starts only after all outputs
 * are complete and closed.
 */
#include <gtest/gtest.h>

#include "support/almanac_setup.h"
#include "support/fake_host.h"
#include "support/sample_pages.h"
#include "support/expected_panel.h"
#include "run/run.h"

namespace almanac::test {
namespace {

class PageScript : public ::testing::Test {
 protected:
  // Lays out and runs in one step, so changes to config_ must come before the call. The result is
  // the program's exit code.
  int run(const std::string& julyFile) {
    layOutRun(host_, config_, julyFile);
    return runAlmanac(host_);
  }
  std::string page() const { return host_.file(inWork("OUT\\DAILY.TFX")).value_or("(none)"); }

  FakeHost host_;
  Configuration config_ = sampleConfiguration();
};

TEST_F(PageScript, ADayWithoutEntriesIsHeaderAndTrailerAndIsCompiled) {
  ASSERT_EQ(run(kOtherDays), 0);
  EXPECT_EQ(page(), kPageHeader + kPageTrailer);
  EXPECT_EQ(lineCount(page()), 18u);
  EXPECT_EQ(host_.commands(), (std::vector<std::string>{"WEEKDAY.EXE", "C:\\HOST\\FXCOMP OUT\\DAILY"}));
}

// Lines follow the order of the month file, while each kind counts its own rows in steps of 15:
// birthdays at 45, 60, 75, 90 and 105, events from 175 to 250. An event between two birthdays does
// not move the second one.
TEST_F(PageScript, TheFullestDayKeepsFileOrderAndEachLineItsOwnY) {
  ASSERT_EQ(run(kFullestDay), 0);
  EXPECT_EQ(page(), kPageHeader +
                        "BIT,20, 45 ,SYS_8X16,{15} Nathaniel Hawthorne\r\n"
                        "BIT,20, 175 ,SYS_8X16,{15} Declaration of Independence, 1776\r\n"
                        "BIT,20, 60 ,SYS_8X16,{15} Stephen Foster\r\n"
                        "BIT,20,315,SYS_8X16,{15}Independence Day\r\n"
                        "BOR,1,1,1\r\n"
                        "BIT,20, 75 ,SYS_8X16,{15} Calvin Coolidge\r\n"
                        "BIT,20, 190 ,SYS_8X16,{15} Louisiana Purchase announced, 1803\r\n"
                        "BIT,20, 205 ,SYS_8X16,{15} Erie Canal begun, 1817\r\n"
                        "BIT,20, 90 ,SYS_8X16,{15} Louis Armstrong\r\n"
                        "BIT,20, 220 ,SYS_8X16,{15} Washington Monument begun, 1848\r\n"
                        "BIT,20, 105 ,SYS_8X16,{15} Neil Simon\r\n"
                        "BIT,20, 235 ,SYS_8X16,{15} Lou Gehrig's farewell, 1939\r\n"
                        "BIT,20, 250 ,SYS_8X16,{15} The sixth event\r\n" +
                        kPageTrailer);
  // The 18 lines of an empty day plus 13: five birthdays, six events, and the celebration with its
  // border line.
  EXPECT_EQ(lineCount(page()), 31u);
}

// The border line follows its celebration directly and is not saved up for the end. Two characters
// after the celebration's key are dropped, here " 1", while the other kinds keep everything after
// the key. A key with nothing behind it still gives a line, with empty text.
TEST_F(PageScript, ACelebrationFoundFirstHasItsBorderLineWhereItWasFound) {
  ASSERT_EQ(run("C0704 1Monday's feast\r\nB0704\r\nE0704, with a comma and {braces}\r\n"), 0);
  EXPECT_EQ(page(), kPageHeader +
                        "BIT,20,315,SYS_8X16,{15}Monday's feast\r\n"
                        "BOR,1,1,1\r\n"
                        "BIT,20, 45 ,SYS_8X16,{15}\r\n"
                        "BIT,20, 175 ,SYS_8X16,{15}, with a comma and {braces}\r\n" +
                        kPageTrailer);
}

TEST_F(PageScript, TheFirstBirthdayHasTheBytesOfItsForm) {
  ASSERT_EQ(run("B0704 X\r\n"), 0);
  // Spelled out as bytes so that the spaces around 45 and the CR LF cannot be missed. An array of
  // bytes has no closing null, so sizeof is the exact length, 29.
  const unsigned char expected[] = {0x42, 0x49, 0x54, 0x2C, 0x32, 0x30, 0x2C, 0x20, 0x34, 0x35, 0x20, 0x2C, 0x53,
                                    0x59, 0x53, 0x5F, 0x38, 0x58, 0x31, 0x36, 0x2C, 0x7B, 0x31, 0x35, 0x7D,
                                    0x20, 0x58, 0x0D, 0x0A};
  EXPECT_EQ(page().substr(kPageHeader.size(), sizeof expected),
            std::string(reinterpret_cast<const char*>(expected), sizeof expected));
}

// A colour number and the text expected for it at the end of the window line, sign position and
// trailing space included.
struct WindowCase {
  std::int16_t colour;
  const char* lineEnd;
};

void PrintTo(const WindowCase& c, std::ostream* out) { *out << c.colour; }

class WindowColour : public PageScript, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(WindowColour, EndsTheWindowLineAsANumber) {
  config_.windowColourNumber = GetParam().colour;
  ASSERT_EQ(run(kOtherDays), 0);
  // Only the first line differs from the usual header, so the rest is taken from the header's
  // first line break onwards.
  EXPECT_EQ(page(), "WIN,0,0,600,380,Almanac Ver 1.02," + std::string(GetParam().lineEnd) +
                        kPageHeader.substr(kPageHeader.find("\r\n")) + kPageTrailer);
}

// A number that is not negative has a space where the minus sign would be, and each is followed by
// a space. The cases -3 and 300 show that the value is written as it is, without a range check.
INSTANTIATE_TEST_SUITE_P(Colours, WindowColour,
                         ::testing::Values(WindowCase{7, " 7 "}, WindowCase{0, " 0 "}, WindowCase{-3, "-3 "},
                                           WindowCase{300, " 300 "}));

// 0 and 16 lie just outside the range at either end. The "{n}" code then disappears completely
// from headings and entries, rather than being written with a number out of range.
TEST_F(PageScript, ColourNumbersOutsideOneToFifteenLeaveTheCodesOut) {
  config_.headingColourNumber = 0;
  config_.entryColourNumber = 16;
  ASSERT_EQ(run("B0704\r\nC0704  Independence Day\r\n"), 0);
  EXPECT_EQ(page(), std::string("WIN,0,0,600,380,Almanac Ver 1.02, 7 \r\n") + kPageBoxes +
                        "BIT,35,15,SYS_8X16,Birthdays Today\r\n"
                        "BIT,25,145,SYS_8X16,Today in History \r\n"
                        "BIT,40,280,SYS_8X16,Celebrations \r\n"
                        "BOR,0,0,42\r\n"
                        "BIT,20, 45 ,SYS_8X16,\r\n"
                        "BIT,20,315,SYS_8X16,Independence Day\r\n"
                        "BOR,1,1,1\r\n"
                        "BIT,142,340,TINY_6X6,Made daily by Almanac 1.02\r\n"
                        "BTN,0,0,589,351,0,C\r\n"
                        "BOR,42,0,0\r\n");
}

TEST_F(PageScript, SwitchedOffThereIsNoPageAndNoCompile) {
  config_.pageScriptSwitch = 0;
  // An older page is put there first, to show that the run neither rewrites nor removes it.
  host_.setFile(inWork("OUT\\DAILY.TFX"), "an old page\r\n");
  ASSERT_EQ(run("B0704 Someone\r\nC0704  Independence Day\r\n"), 0);
  EXPECT_EQ(page(), "an old page\r\n");
  EXPECT_EQ(host_.commands(), std::vector<std::string>{"WEEKDAY.EXE"});
}

class OtherSwitch : public PageScript, public ::testing::WithParamInterface<std::int16_t> {};

// Only 0 switches the page off; a larger, a negative and the largest 16-bit value all count as on.
TEST_P(OtherSwitch, ActsAsOne) {
  config_.pageScriptSwitch = GetParam();
  ASSERT_EQ(run("B0704 Someone\r\nC0704  Independence Day\r\n"), 0) << host_.output();
  EXPECT_EQ(page(), kPageHeader +
                        "BIT,20, 45 ,SYS_8X16,{15} Someone\r\n"
                        "BIT,20,315,SYS_8X16,{15}Independence Day\r\n"
                        "BOR,1,1,1\r\n" +
                        kPageTrailer);
  EXPECT_EQ(host_.commands().back(), "C:\\HOST\\FXCOMP OUT\\DAILY");
}

INSTANTIATE_TEST_SUITE_P(Switches, OtherSwitch, ::testing::Values(2, -1, 32767));

// The directory is put before the program name exactly as configured, with no separator added, so
// an empty one leaves nothing in front.
TEST_F(PageScript, AnEmptyCompilerDirectoryLeavesTheBareCommand) {
  config_.compilerDirectory = "";
  ASSERT_EQ(run(kOtherDays), 0);
  EXPECT_EQ(host_.commands().back(), "FXCOMP OUT\\DAILY");
}

TEST_F(PageScript, TheCompileComesAfterEveryOutputIsClosed) {
  // "FXCOMP OUT\DAILY" is 16 bytes; 108 more make the longest command there may be.
  config_.compilerDirectory = std::string(108, 'H');
  // Starts at a value the check rejects, so the test cannot pass if the handler is not called. The
  // handler runs for WEEKDAY.EXE as well, and the compile, coming last, leaves the final values.
  std::size_t openFiles = 99;
  std::string pageAtCompile;
  host_.onCommand([&](const std::string&) {
    openFiles = host_.openFiles();
    pageAtCompile = page();
  });
  ASSERT_EQ(run(kOtherDays), 0) << host_.output();
  EXPECT_EQ(host_.commands().back(), std::string(108, 'H') + "FXCOMP OUT\\DAILY");
  EXPECT_EQ(host_.commands().back().size(), 124u);
  EXPECT_EQ(openFiles, 0u);
  EXPECT_EQ(pageAtCompile, kPageHeader + kPageTrailer);
}

// 109 + 16 = 125 bytes, one more than the longest command allowed. The length is found out only
// when the compile is due, so all three outputs are already complete and stay.
TEST_F(PageScript, ACompileCommandTooLongStopsTheRunWithTheOutputsComplete) {
  config_.compilerDirectory = std::string(109, 'H');
  ASSERT_EQ(run(kOtherDays), 255);
  EXPECT_EQ(e2e::maskedLocation(host_.output()), panelAsFileBytes() + e2e::fatalText("Illegal function call"));
  EXPECT_EQ(host_.commands(), std::vector<std::string>{"WEEKDAY.EXE"});
  EXPECT_EQ(page(), kPageHeader + kPageTrailer);
  EXPECT_EQ(host_.file(inWork("OUT\\DAILY.CLR")), kColourHeader + kColourTrailer);
  EXPECT_EQ(host_.file(inWork("OUT\\DAILY.ASC")), kPlainHeader + kPlainTrailer);
  EXPECT_EQ(host_.openFiles(), 0u);
}

}  // namespace
}  // namespace almanac::test
