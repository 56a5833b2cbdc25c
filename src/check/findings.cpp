/*
 * Keeps findings in the order they were added and words them for output, with harmful ones
 * unmarked.
 */
#include "check/findings.h"

namespace almanac {

bool Findings::anyHarmful() const {
  for (const Finding& finding : all_)
    if (finding.harmful) return true;
  return false;
}

std::size_t Findings::countFor(std::string_view name) const {
  std::size_t count = 0;
  // Compares the beginning only, so "JUL.DAT" counts both "JUL.DAT" and "JUL.DAT:12".
  for (const Finding& finding : all_)
    if (finding.where.compare(0, name.size(), name) == 0) ++count;
  return count;
}

std::string findingLine(const Finding& finding) {
  std::string line = finding.where + ": " + (finding.harmful ? "" : "note: ") + finding.what;
  if (!finding.effect.empty()) line += "; " + finding.effect;
  return line;
}

std::string quotedText(std::string_view text) {
  constexpr std::size_t kShown = 40;
  // The dots show a cut: 40 bytes appear whole, 41 appear as the first 40 and "...".
  return "\"" + std::string(text.substr(0, kShown)) + (text.size() > kShown ? "...\"" : "\"");
}

}  // namespace almanac
