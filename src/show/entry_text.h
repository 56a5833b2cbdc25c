// An entry's text as words, for those who do not look at the screen: a
// screen reader, a web site, a bot.
#pragma once

#include <string>
#include <string_view>

namespace almanac {

/// The characters a terminal prints of `bytes` (code page 437): control
/// sequences and control bytes left out, a tab as a blank, blanks at either
/// end trimmed.
std::string printedText(std::string_view bytes);

/// `printed` as it is read out: code page 437's shades, lines and blocks and
/// runs of asterisks are decoration and left out, the blanks they leave
/// closed up.
std::string spokenText(std::string_view printed);

}  // namespace almanac
