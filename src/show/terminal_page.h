// What --show hands the terminal: the page as a terminal draws it, and
// nothing it would obey besides. The escape sequences a page is made of
// (colours, cursor moves, clears) pass; every other control character, and
// every other sequence, is shown as text (\x1b]0;...).
#pragma once

#include <string>
#include <string_view>

namespace almanac {

/// `page` with only its colour, cursor and clear sequences (ESC [, digits
/// and semicolons, one of m H f A B C D J K) and its line ends (CR, LF)
/// left for the terminal; every other control character made visible. Code
/// page 437's bytes stay, to be shown as the locale asks.
std::string terminalPage(std::string_view page);

}  // namespace almanac
