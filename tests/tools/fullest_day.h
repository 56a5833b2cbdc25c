// The longest page script a run writes.
#pragma once

#include <string>

#include "support/sample_pages.h"

namespace almanac::test {

/// Five birthdays, six events and a celebration, mixed as a month file has
/// them, with empty colour codes and a negative window colour. The longest
/// event and the celebration are 72 characters: from x 20 their last cell
/// ends at 596, just inside the 600-pixel window.
inline const std::string kFullestPage =
    "WIN,0,0,600,380,Almanac Ver 1.02,-3 \r\n" + kPageBoxes +
    "BIT,35,15,SYS_8X16,Birthdays Today\r\n"
    "BIT,25,145,SYS_8X16,Today in History \r\n"
    "BIT,40,280,SYS_8X16,Celebrations \r\n"
    "BOR,0,0,42\r\n"
    "BIT,20, 45 ,SYS_8X16, 1804 Nathaniel Hawthorne, writer\r\n"
    "BIT,20, 175 ,SYS_8X16, 1776 Independence declared\r\n"
    "BIT,20, 60 ,SYS_8X16, 1826 Stephen Foster\r\n"
    "BIT,20,315,SYS_8X16, Independence Day: parades, picnics and fireworks from coast to coast!!!\r\n"
    "BOR,1,1,1\r\n"
    "BIT,20, 190 ,SYS_8X16, 1826 Jefferson & Adams die\r\n"
    "BIT,20, 75 ,SYS_8X16, 1872 Calvin Coolidge\r\n"
    "BIT,20, 205 ,SYS_8X16, 1845 Thoreau moves to Walden <Pond>\r\n"
    "BIT,20, 90 ,SYS_8X16, 1902 Meyer Lansky\r\n"
    "BIT,20, 220 ,SYS_8X16, 1862 \"Alice\" told, on a boat\r\n"
    "BIT,20, 105 ,SYS_8X16, 1927 Gina Lollobrigida \x82\r\n"
    "BIT,20, 235 ,SYS_8X16, 1881 Booker T. Washington opens the Normal School at Tuskegee, Alabama.\r\n"
    "BIT,20, 250 ,SYS_8X16,\r\n"
    "BIT,142,340,TINY_6X6,Made daily by Almanac 1.02\r\n"
    "BTN,0,0,589,351,0,C\r\n"
    "BOR,42,0,0\r\n";

}  // namespace almanac::test
