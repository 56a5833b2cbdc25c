// The importer's month files, written into an output directory on the host.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace almanac::importer {

struct NamedFile {
  std::string dosName;  // "JUL.DAT"
  std::string bytes;
};

class OutputDirectory {
 public:
  explicit OutputDirectory(std::string path) : path_(std::move(path)) {}

  /// The host path of the entry that the program would take for `dosName`
  /// ("jul.dat" as well as "JUL.DAT"), if there is one.
  std::optional<std::string> existingFile(const std::string& dosName) const;

  /// Writes every file beside its place first, then puts each in its place,
  /// in the existing entry for its name or under its DOS name. Gives what
  /// went wrong, if anything; a file that could not be written leaves every
  /// file as it was.
  std::optional<std::string> replaceFiles(const std::vector<NamedFile>& files) const;

 private:
  std::string path_;
};

}  // namespace almanac::importer
