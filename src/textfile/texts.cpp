/*
 * Cuts and joins texts by byte counts; a negative count raises the illegal-call failure, and a
 * count past the end is clipped.
 */
#include "textfile/texts.h"

#include "host/failure.h"
#include "textfile/text_store.h"

namespace almanac {

std::string leftText(std::string_view s, int n) {
  if (n < 0) fail(FailureKind::IllegalCall);
  return std::string(s.substr(0, static_cast<std::size_t>(n)));
}

std::string rightText(std::string_view s, int n) {
  if (n < 0) fail(FailureKind::IllegalCall);
  std::size_t count = std::min(s.size(), static_cast<std::size_t>(n));
  return std::string(s.substr(s.size() - count));
}

std::string midText(std::string_view s, int start, int n) {
  if (start < 1 || n < 0) fail(FailureKind::IllegalCall);
  std::size_t from = static_cast<std::size_t>(start - 1);
  // On "ABC", start 4 gives from = 3, the size, and so an empty text.
  if (from >= s.size()) return {};
  return std::string(s.substr(from, static_cast<std::size_t>(n)));
}

std::string joinTexts(std::string_view a, std::string_view b) {
  // The check comes before the copying, so a join that is too long builds nothing.
  checkTextLength(a.size() + b.size());
  std::string joined;
  joined.reserve(a.size() + b.size());
  joined.append(a).append(b);
  return joined;
}

bool textsEqual(std::string_view a, std::string_view b) { return a == b; }

}  // namespace almanac
