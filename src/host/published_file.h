// A file put where the operator names it by its host path, as given: a web
// page for a web server, not a DOS output.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace almanac {

/// What putting a file in place came to.
struct Published {
  /// Why it could not be, in the host's words ("No such file or
  /// directory"); nothing when it is in place.
  std::optional<std::string> refusal;
  /// The names of the temporary files that programs killed while replacing
  /// the file had left beside it, removed first.
  std::vector<std::string> leftRemoved;
};

/// Puts `bytes` in the file at the host path `path`. A regular file, or a
/// free name, is replaced whole (file_replacement.h), the signals that end a
/// program held off until it is in place or given up, so that a stopped
/// program leaves the old file or the new one and no temporary file. A
/// character device is written to directly; a directory, a pipe, a socket or
/// a block device is refused. Links on the way are followed only as
/// link_rule.h allows.
Published publishFile(const std::string& path, std::string_view bytes);

}  // namespace almanac
