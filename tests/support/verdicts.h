// What a run did and what --check says it will do, in one form to compare:
// where the run stops, or that it makes its pages.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "support/harness.h"

namespace almanac::e2e {

struct Verdict {
  /// The fatal message, "Path/File access error"; nothing for a run that
  /// made its pages.
  std::optional<std::string> message;
  int step = 0;

  bool operator==(const Verdict&) const = default;
};

/// The verdict of a run from its status and console: the fatal line's
/// message and the step of its location.
Verdict runVerdict(const Outcome& run);

/// The verdict --check gives in its summary, the last line.
Verdict checkVerdict(const Outcome& check);

std::ostream& operator<<(std::ostream& out, const Verdict& verdict);

}  // namespace almanac::e2e
