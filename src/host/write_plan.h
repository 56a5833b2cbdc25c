// Planning a write: where the bytes of a file written at a DOS path land,
// or what refuses them, found by the steps the write itself takes (the
// directories on the way, the link rule, what is at the name, whether the
// running user may make a file beside it and rename it over the name) with
// nothing changed. The real write carries the plan out; a dry run reports it.
#pragma once

#include <optional>
#include <string>

#include "host/files.h"
#include "host/guard/link_rule.h"

namespace almanac {

struct PlannedWrite {
  WritePlan plan;
  /// The host directory of the path's last name, for reports and listings.
  std::string directory;
  /// Where the bytes land, held open for the write; nothing when the plan
  /// was refused before it got there.
  std::optional<LinkedName> place;
};

/// `withRoom`: the plan also tells the room where the bytes land, which
/// only a dry run weighs.
PlannedWrite planWriting(const DosPath& path, WriteWay way, bool withRoom);

}  // namespace almanac
