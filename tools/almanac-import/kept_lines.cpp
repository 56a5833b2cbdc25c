/*
 * Sets what each replaced month file held against what was written in its place, and lists by
 * number the lines that are gone. Whole lines are compared, whatever their order or how often they
 * occur. Both sides are split into views, so their bytes must outlive the comparison.
 */
#include "almanac-import/kept_lines.h"

#include <set>
#include <string_view>

#include "textfile/cp437.h"

namespace almanac::importer {
namespace {

/// The lines of a month file, without their line ends.
std::vector<std::string_view> linesOf(std::string_view bytes) {
  std::vector<std::string_view> lines;
  while (!bytes.empty()) {
    std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    // Dropped on both sides, so a line saved with a bare line feed still matches.
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
  }
  return lines;
}

std::string keptText(const KeptFile& kept, const NamedFile& written) {
  std::vector<std::string_view> writtenLines = linesOf(written.bytes);
  std::set<std::string_view> writes(writtenLines.begin(), writtenLines.end());
  std::string text = kept.replaced + ": replaced; what it held is kept in " + kept.keptAs + "\n";
  std::vector<std::string_view> held = linesOf(kept.bytes);
  // Blank lines are passed over but still counted, so i + 1 is the line's number in the copy.
  for (std::size_t i = 0; i < held.size(); ++i)
    if (!held[i].empty() && !writes.contains(held[i]))
      text += kept.keptAs + ":" + std::to_string(i + 1) + ": not written by this import: " + cp437ToUtf8(held[i]) +
              "\n";
  return text;
}

}  // namespace

std::string keptListing(const std::vector<KeptFile>& kept, const std::vector<NamedFile>& files) {
  std::string listing;
  for (const KeptFile& file : kept) listing += keptText(file, files[file.file]);
  return listing;
}

}  // namespace almanac::importer
