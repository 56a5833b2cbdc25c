// A file system without the room a run's files take there.
#pragma once

#include "check/findings.h"
#include "run/dry_run.h"

namespace almanac {

/// Names the directory where a write of the dry run ran out of room: what
/// the run needs there, temporaries included, what is free, and the fix.
void reportNoRoom(const DryRun& run, Findings& findings);

}  // namespace almanac
