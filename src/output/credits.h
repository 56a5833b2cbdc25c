// Our credit lines, at the foot of every page.
#pragma once

namespace almanac {

/// The plain screen file's and the page script's.
constexpr const char* kCredit = "Made daily by Almanac 1.02";
constexpr const char* kColourCredit = "\x1b[36;40;1mMade daily by \x1b[33;40;1mAlmanac 1.02\x1b[0m";

}  // namespace almanac
