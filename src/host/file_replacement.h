// Replacing a file whole: its new bytes are written to a temporary file
// beside it, flushed to the disk, and the temporary file then takes its
// place in one step, the directory flushed after its last rename
// (DirectoryFlushes): the file holds either all of its old bytes or all of
// its new ones, also after a power cut.
//
// The temporary file is made anew, never an existing file or a link, under a
// name of this process's own that no DOS name and no DEL pattern can match;
// it is removed again when the replacement fails or is given up. It gets the
// read and write bits and, where the running user may give it, the group of
// the file it replaces; a new file gets what creating it gives. The
// directory is opened once, its links followed only as link_rule.h allows,
// and both names are taken in it.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "host/directory_flushes.h"
#include "host/host_errors.h"
#include "host/guard/link_rule.h"
#include "host/whole_file.h"

namespace almanac {

class FileReplacement {
 public:
  /// The file `dosName` of host directory `directory`: the entry that
  /// matches the name, or a new entry under the name.
  FileReplacement(const std::string& directory, const std::string& dosName);
  /// The entry `name` of the open directory `opened`, whose host path is
  /// `directory` (for reports and listings).
  FileReplacement(const std::string& directory, OpenDirectory opened, std::string name);
  ~FileReplacement();
  FileReplacement(FileReplacement&& other) noexcept;
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  /// Makes the temporary file, open for writing at handle().
  std::optional<HostError> begin();
  /// The same, `replaced` what the caller found at the name: the regular
  /// file to be replaced, or nullptr for none.
  std::optional<HostError> begin(const struct stat* replaced);
  int handle() const { return handle_; }
  /// Writes `bytes` to a new temporary file and flushes it; removes it again
  /// when that fails.
  std::optional<HostError> writeBeside(std::string_view bytes);
  /// The same, `replaced` what the caller found at the name, as for begin.
  std::optional<HostError> writeBeside(std::string_view bytes, const struct stat* replaced);
  /// The same, the temporary file given the read and write bits and the
  /// group of the entry `model` of the same directory, when that is a
  /// regular file: for a copy of it.
  std::optional<HostError> writeBesideLike(std::string_view bytes, const std::string& model);
  /// The file to be replaced, when it is a regular file itself, not a link
  /// (nothing, std::monostate, otherwise), or why it cannot be read.
  std::variant<std::monostate, WholeFile, ReadRefusal> replacedFile() const;
  /// The file's name in its directory.
  const std::string& name() const { return target_; }
  /// Flushes and closes the temporary file and puts it in the file's place;
  /// its directory is noted in `flushes`. Removes it when that fails.
  std::optional<HostError> putInPlace(DirectoryFlushes& flushes);
  /// Closes the temporary file and puts it in the file's place unflushed:
  /// for a file that is removed again before the program ends, whose
  /// bytes need not last.
  std::optional<HostError> putInPlaceUnflushed();
  /// Removes the temporary file when it has not taken the file's place.
  void discard();

  /// The host path of the file, for reports.
  std::string target() const;

 private:
  /// Makes the temporary file with what the entry `model` of the directory
  /// has of a replaced file's access, when it is a regular file.
  std::optional<HostError> beginLike(const std::string& model);
  /// Writes `bytes` to the temporary file begun and flushes it.
  std::optional<HostError> writeTemporary(std::string_view bytes);
  /// Flushes (when `flushing`) and closes the temporary file.
  std::optional<HostError> finishWriting(bool flushing);
  std::optional<HostError> rename();
  std::optional<HostError> failed(HostAction action, int error);

  std::string directoryPath_;
  OpenDirectory directory_;
  std::string target_;     // the name in the directory
  std::string temporary_;  // empty until the temporary file is made
  int handle_ = -1;        // the temporary file while it is written
};

/// Removes from the open directory `directory` the temporary files of
/// replacements that a program no longer running left there, killed before
/// it could put them in place or remove them: those of the file `name`, or
/// of any file when `name` is empty. Only the running user's regular files
/// are removed. Gives the names removed.
std::vector<std::string> removeLeftTemporaries(int directory, const std::string& name);

}  // namespace almanac
