// Programs a run may start: only ones that no user but their owner could have
// put in place, and whose owner is the running user or root. A run as root
// from cron would otherwise start whatever another user left in its way.
#pragma once

#include <optional>
#include <string>

namespace almanac {

/// The host path to start for the program found at host path `found`, when
/// it is a file that neither it nor its directory can be written by anyone
/// but its owner, who is the running user or root; `found` itself, or its real
/// path when `found` or its directory is a link, which must then be the
/// running user's or root's too. Every directory above, up to the root or
/// the working directory, must be the running user's or root's and writable
/// by its owner alone, or sticky. Nothing otherwise.
std::optional<std::string> trustedProgram(const std::string& found);

}  // namespace almanac
