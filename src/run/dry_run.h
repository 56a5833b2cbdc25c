// A whole run on a sandbox: what a run on a given day would do, with
// nothing written, deleted or run.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/sandbox_host.h"
#include "run/run.h"

namespace almanac {

/// A month file's bytes put in place of the file on the disk.
struct StandIn {
  std::string name;
  std::string bytes;
};

/// An entry the colour page shows, kept past the run.
struct PageEntry {
  Category category;
  int slot;
  std::string text;  // as the page has it: code page 437, sequences and all
};

/// What the run on the sandbox came to.
struct DryRun {
  std::optional<RunStop> stop;  // nothing after a normal end
  /// The file it stopped on, "WEEKDAY.DAT (on this host
  /// /srv/bbs/WEEKDAY.DAT)"; empty for a failure that is not a file's.
  std::string stopFile;
  /// The output it wrote that --show and --html preview, the colour screen
  /// file, after a normal end.
  std::string colourPage;
  std::vector<PageEntry> entries;  // those the colour page shows, top to bottom
  /// The file system a write found too full, when one did.
  std::optional<NoRoom> noRoom;
};

/// A run on `date`, its own steps on a sandbox over `host`. The helper
/// programs leave what they would on this host: the weekday program, when a
/// run would find it, the weekday of `date` where it may replace its file.
DryRun dryRun(Host& host, const LocalDate& date, const std::optional<StandIn>& standIn = {});

/// "step 9 (open outputs)".
std::string stepText(const RunStop& stop);

}  // namespace almanac
