// The directories files were renamed into, flushed once each after the last
// rename into them: one flush of a directory makes every name put in it
// before last, so a run that puts three files in one directory flushes it
// once, not three times.
#pragma once

#include <sys/types.h>

#include <optional>
#include <vector>

#include "host/host_errors.h"

namespace almanac {

class DirectoryFlushes {
 public:
  DirectoryFlushes() = default;
  ~DirectoryFlushes();
  DirectoryFlushes(const DirectoryFlushes&) = delete;
  DirectoryFlushes& operator=(const DirectoryFlushes&) = delete;

  /// A name was put in the open directory `directory`; it is flushed at the
  /// next flush(). One the running user may write but not read cannot be
  /// flushed: its names are flushed with the file system.
  std::optional<HostError> note(int directory);
  /// Flushes each directory noted since the last flush, once; the first
  /// failure is given, the others still flushed.
  std::optional<HostError> flush();
  bool empty() const { return pending_.empty(); }

 private:
  struct Pending {
    dev_t device;
    ino_t inode;
    int handle;  // -1 when it cannot be read
  };
  std::vector<Pending> pending_;
};

}  // namespace almanac
