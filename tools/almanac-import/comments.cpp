/*
 * Drops C comments from calendar lines one character at a time. Whether a block comment is open
 * outlasts the call, so one stripper must be given a file's lines in order.
 */
#include "almanac-import/comments.h"

namespace almanac::importer {
namespace {

bool startsLineComment(std::string_view line, std::size_t i) {
  return line.substr(i, 2) == "//" && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t');
}

}  // namespace

std::string CommentStripper::strip(std::string_view line) {
  std::string kept;
  for (std::size_t i = 0; i < line.size(); ++i) {
    std::string_view pair = line.substr(i, 2);
    if (inBlockComment_ ? pair == "*/" : pair == "/*") {
      inBlockComment_ = !inBlockComment_;
      ++i;  // past the pair's second character
    } else if (inBlockComment_) {
      continue;
    } else if (startsLineComment(line, i)) {
      break;
    } else {
      kept += line[i];
    }
  }
  return kept;
}

}  // namespace almanac::importer
