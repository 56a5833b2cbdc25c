// The bytes of the outputs a run writes with test::sampleConfiguration():
// heading digit "6", entry digit "3", closing text "See you tomorrow!",
// page colours 14 and 15, window colour 7.
#pragma once

#include <string>

namespace almanac::test {

inline const std::string kColourHeader =
    "\x1b[36;40;1m\r\n"
    "\x1b[40m\x1b[2J\x1b[40m\x1b[1;1HBIRTHDAYS ON THIS DATE!\r\n"
    "\x1b[36;40;1m\r\n"
    "\x1b[2;1H***********************\r\n"
    "\x1b[9;1HHISTORICAL EVENTS ON THIS DATE!\r\n"
    "\x1b[10;1H*******************************\r\n"
    "\x1b[17;1HCELEBRATIONS!\r\n"
    "\x1b[18;1H*************\r\n";

/// The colour header with an invalid heading digit.
inline const std::string kUncolouredHeader =
    "\x1b[40m\x1b[2J\x1b[40m\x1b[1;1HBIRTHDAYS ON THIS DATE!\r\n"
    "\x1b[2;1H***********************\r\n"
    "\x1b[9;1HHISTORICAL EVENTS ON THIS DATE!\r\n"
    "\x1b[10;1H*******************************\r\n"
    "\x1b[17;1HCELEBRATIONS!\r\n"
    "\x1b[18;1H*************\r\n";

inline const std::string kPlainHeader =
    "\x1b[40m\x1b[2J\x1b[40m\r\n"
    "\x1b[1;1H\x1b[37;40;1mBIRTHDAYS ON THIS DATE!\r\n"
    "\x1b[2;1H\x1b[37;40;1m***********************\r\n"
    "\x1b[9;1H\x1b[37;40;1mHISTORICAL EVENTS ON THIS DATE!\r\n"
    "\x1b[10;1H\x1b[37;40;1m*******************************\r\n"
    "\x1b[17;1H\x1b[37;40;1mCELEBRATIONS!\r\n"
    "\x1b[18;1H\x1b[37;40;1m*************\r\n";

inline const std::string kColourTrailer =
    "\x1b[20;1H \r\n"
    "\x1b[36;40;1mMade daily by \x1b[33;40;1mAlmanac 1.02\x1b[0m\r\n"
    "See you tomorrow!\r\n";

inline const std::string kPlainTrailer =
    "\x1b[20;1H \r\n"
    "Made daily by Almanac 1.02\r\n"
    "See you tomorrow!\r\n";

/// Page-script header lines 2 to 11, the same on every page.
inline const std::string kPageBoxes =
    "BTN,20,275,170,300,0,C\r\n"
    "BTN,20,10,170,35,0,C\r\n"
    "BTN,20,140,170,165,0,C\r\n"
    "BOR,63,21,21\r\n"
    "INT,63,21,21\r\n"
    "STY,0\r\n"
    "BOX,20,10,170,35,E\r\n"
    "BOX,20,140,170,165,E\r\n"
    "BOX,20,275,170,300,E\r\n"
    "BOR,1,1,1\r\n";

inline const std::string kPageHeader = "WIN,0,0,600,380,Almanac Ver 1.02, 7 \r\n" + kPageBoxes +
                                       "BIT,35,15,SYS_8X16,{14}Birthdays Today\r\n"
                                       "BIT,25,145,SYS_8X16,{14}Today in History \r\n"
                                       "BIT,40,280,SYS_8X16,{14}Celebrations \r\n"
                                       "BOR,0,0,42\r\n";

inline const std::string kPageTrailer =
    "BIT,142,340,TINY_6X6,{15}Made daily by Almanac 1.02\r\n"
    "BTN,0,0,589,351,0,C\r\n"
    "BOR,42,0,0\r\n";

/// A month file with lines of 3 and 5 July only.
inline const std::string kOtherDays =
    "B0703 Yesterday's child\r\n"
    "E0705 Tomorrow's event\r\n";

/// More birthdays, events and celebrations for 4 July than fit, interleaved.
inline const std::string kFullestDay =
    "B0703 Yesterday's child\r\n"
    "B0704 Nathaniel Hawthorne\r\n"
    "E0704 Declaration of Independence, 1776\r\n"
    "B0704 Stephen Foster\r\n"
    "C0704  Independence Day\r\n"
    "B0704 Calvin Coolidge\r\n"
    "E0704 Louisiana Purchase announced, 1803\r\n"
    "E0704 Erie Canal begun, 1817\r\n"
    "B0704 Louis Armstrong\r\n"
    "E0704 Washington Monument begun, 1848\r\n"
    "B0704 Neil Simon\r\n"
    "E0704 Lou Gehrig's farewell, 1939\r\n"
    "E0704 The sixth event\r\n"
    "B0704 The sixth child\r\n"
    "E0704 The seventh event\r\n"
    "C0704 1A second celebration\r\n"
    "E0705 Tomorrow's event\r\n";

/// The number of line ends in `bytes`.
inline std::size_t lineCount(const std::string& bytes) {
  std::size_t count = 0;
  for (std::size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2)) ++count;
  return count;
}

}  // namespace almanac::test
