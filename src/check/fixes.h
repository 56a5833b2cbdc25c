// The commands a finding gives to mend a file, each from the base system
// (sed, iconv), so that they run wherever almanac is installed.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace almanac {

/// Ends every line of the host file `file` in CR LF, the last one too.
std::string lineEndFix(const std::string& file);

/// Takes the byte-order mark off the front of `file`.
std::string byteOrderMarkFix(const std::string& file);

/// Converts the lines `lines` (numbered from 1) of `file` from UTF-8 to
/// code page 437, or the whole file when `wholeFile` (it holds no other
/// bytes above 127, or no line is known). The file keeps its owner and mode.
std::string codePageFix(const std::string& file, const std::vector<std::size_t>& lines, bool wholeFile);

}  // namespace almanac
