// A file's bytes as they lie on the disk, for what the line reading hides.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "host/files.h"

namespace almanac {

/// The bytes of the file `path` up to the first byte 26, where a run stops
/// reading, and no further than a run reads (Channels::kLongestFile); empty
/// when it cannot be read.
std::string fileBytes(Files& files, const std::string& path);

/// How many CR bytes end a line without an LF after them.
std::size_t loneCarriageReturns(std::string_view bytes);

/// Whether an LF ends a line without a CR before it.
bool hasLoneLineFeed(std::string_view bytes);

/// A line of a file as an editor and sed number it: the bytes up to an LF,
/// without the LF and a CR before it.
struct FileLine {
  std::string_view text;
  bool loneLineFeed = false;  // ended by an LF without a CR before it
};
std::vector<FileLine> fileLines(std::string_view bytes);

/// The lines of a file that read as UTF-8 text (utf8Reading), numbered from
/// 1 as sed numbers them, and whether any other line holds bytes above 127.
struct Utf8Lines {
  std::vector<std::size_t> lines;
  bool otherHighBytes = false;
};
Utf8Lines utf8LinesOf(std::string_view bytes);

/// The host name the file `path` has in its directory, for the commands
/// that mend it; `path` itself when it is not there.
std::string hostNameOf(Files& host, const std::string& path);

}  // namespace almanac
