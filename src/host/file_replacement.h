// Replacing a file whole: its new bytes are written to a temporary file
// beside it, which then takes its place in one step, so the file holds
// either all of its old bytes or all of its new ones.
//
// The temporary file is made anew, never an existing file or a link, under a
// name of this process's own that no DOS name and no DEL pattern can match;
// it is removed again when the replacement fails. The directory is opened
// once, its links followed only as link_rule.h allows, and both names are
// taken in it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/host_errors.h"
#include "host/guard/link_rule.h"

namespace almanac {

class FileReplacement {
 public:
  /// The file `dosName` of host directory `directory`: the entry that
  /// matches the name, or a new entry under the name.
  FileReplacement(const std::string& directory, const std::string& dosName);
  ~FileReplacement();
  FileReplacement(FileReplacement&& other) noexcept;
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  /// Writes `bytes` to a new temporary file; removes it again when that fails.
  std::optional<HostError> writeBeside(std::string_view bytes);
  /// Puts the temporary file in the file's place; removes it when that fails.
  std::optional<HostError> putInPlace();
  /// Removes the temporary file when it has not taken the file's place.
  void discard();

  /// The host path of the file, for reports.
  std::string target() const;

 private:
  std::string directoryPath_;
  OpenDirectory directory_;
  std::string target_;     // the name in the directory
  std::string temporary_;  // empty until the temporary file is made
};

}  // namespace almanac
