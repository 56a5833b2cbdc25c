// C comments in calendar files: "/* ... */", over as many lines as it takes,
// and "//" to the end of the line.
#pragma once

#include <string>
#include <string_view>

namespace almanac::importer {

class CommentStripper {
 public:
  /// The line without its comments. "//" starts a comment only at the start
  /// of the line or after a blank or tab, so "http://" in a text stays.
  std::string strip(std::string_view line);

 private:
  bool inBlockComment_ = false;
};

}  // namespace almanac::importer
