// Writing only where the running user meant to: a symbolic link is followed
// only when it belongs to the running user or to root. Another user's link in
// a directory that user may write (the board's output directory, say) could
// otherwise point a run as root at any file on the system. Every name on the
// way is opened by itself, so a link swapped in between a check and its use
// is never followed either.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <optional>
#include <string>

namespace almanac {

/// Whether a link or a file owned by `owner` is the running user's or root's.
bool isOwnOrRoots(uid_t owner);

struct LinkedName;

/// A host directory held open, to make, replace or remove files in it.
class OpenDirectory {
 public:
  /// Opens the host directory `path` ("./OUT", "/srv/pages", "."), following
  /// only links that isOwnOrRoots. fd() is -1 when that failed, errno its
  /// reason: EACCES for a link refused.
  explicit OpenDirectory(const std::string& path);
  ~OpenDirectory();
  OpenDirectory(OpenDirectory&& other) noexcept;
  OpenDirectory& operator=(OpenDirectory&& other) noexcept;
  OpenDirectory(const OpenDirectory&) = delete;
  OpenDirectory& operator=(const OpenDirectory&) = delete;

  int fd() const { return fd_; }
  /// Why it could not be opened.
  int error() const { return error_; }

 private:
  friend std::optional<LinkedName> followLinks(OpenDirectory directory, const std::string& name);
  explicit OpenDirectory(int fd) : fd_(fd) {}

  int fd_;
  int error_ = 0;
};

/// Where writing to the name `name` in `directory` lands: the entry itself,
/// or, when it is a link that isOwnOrRoots, the entry the links lead to,
/// which need not exist yet.
struct LinkedName {
  OpenDirectory directory;
  std::string name;
  bool followed = false;  // a link led elsewhere
  /// What is at the name; nothing when the name is free.
  std::optional<struct stat> found;
};

/// Follows the links at `name`; errno on failure, EACCES for a link refused.
std::optional<LinkedName> followLinks(OpenDirectory directory, const std::string& name);

/// Opens `name` in the open directory `directory` for writing, creating it or
/// emptying it, without waiting (openWithoutWaiting); a link there is
/// followed only when isOwnOrRoots. -1 with errno on failure, EACCES for a
/// link refused.
int openFileForWriting(int directory, const std::string& name);

}  // namespace almanac
