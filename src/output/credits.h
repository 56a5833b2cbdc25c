// Our credit lines, at the foot of every page.
#pragma once

namespace almanac {

constexpr const char* kPlainCredit = "Made daily by Almanac 1.02";
constexpr const char* kColourCredit = "\x1b[36;40;1mMade daily by \x1b[33;40;1mAlmanac 1.02\x1b[0m";
constexpr const char* kPageCredit = "Made daily by Almanac 1.02";

}  // namespace almanac
