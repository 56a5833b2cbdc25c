// Replacing a file whole: its new bytes are written to a temporary file
// beside it, which then takes its place in one step, so the file holds
// either all of its old bytes or all of its new ones.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/host_errors.h"

namespace almanac {

/// The name a file's new bytes are written under first: "JUL.$$$" for
/// "JUL.DAT".
std::string temporaryName(const std::string& dosName);

class FileReplacement {
 public:
  /// The file `dosName` of host directory `directory`: the entry that
  /// matches the name, or a new entry under the name.
  FileReplacement(const std::string& directory, const std::string& dosName);

  /// Writes `bytes` to the temporary file, created or emptied.
  std::optional<HostError> writeBeside(std::string_view bytes) const;
  /// Puts the temporary file in the file's place.
  std::optional<HostError> putInPlace() const;
  /// Removes the temporary file when it is a file.
  void discard() const;

  const std::string& target() const { return target_; }
  const std::string& temporary() const { return temporary_; }

 private:
  std::string directory_;
  std::string targetName_;
  std::string temporaryName_;
  std::string target_;
  std::string temporary_;
};

}  // namespace almanac
