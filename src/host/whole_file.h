// Reading a file named by a host path whole, and knowing which file it was.
#pragma once

#include <compare>
#include <cstddef>
#include <optional>
#include <string>
#include <variant>

namespace almanac {

/// The file itself, whatever path reached it: paths through links to one
/// file give one identity.
struct FileIdentity {
  unsigned long long device = 0;
  unsigned long long inode = 0;

  auto operator<=>(const FileIdentity&) const = default;
};

struct WholeFile {
  std::string bytes;
  FileIdentity identity;
  unsigned owner = 0;  // the file's user id
};

/// Why a file could not be read.
struct ReadRefusal {
  /// Nothing is there: no such file, or a directory on the way missing.
  bool missing = false;
  /// In the host's words, lower case: "permission denied".
  std::string why;
};

/// The refusal of the host's error `error`.
ReadRefusal readRefusalFor(int error);

/// The regular file at the host path `path`, links followed. A directory,
/// a pipe or a device is refused, without waiting on it. A file that the
/// file of the user `namedBy` names is read only when that user may read it
/// (host/guard/reading_for.h); one the running user named, as that user.
/// A file of more than `largest` bytes is refused, read no further.
std::variant<WholeFile, ReadRefusal> readWholeFile(const std::string& path, std::optional<unsigned> namedBy,
                                                   std::size_t largest);

/// The regular file that is the entry `name` of the directory open at
/// `directory` itself: a link is refused, not followed.
std::variant<WholeFile, ReadRefusal> readEntryItself(int directory, const std::string& name);

}  // namespace almanac
