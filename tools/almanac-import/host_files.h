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

/// A month file an import replaced, and the copy beside it that keeps what
/// it held.
struct KeptFile {
  std::string replaced;  // the month file's host path
  std::string keptAs;    // the copy's host path
  std::string bytes;     // what the month file held
  std::size_t file;      // its place among the files written
};

class OutputDirectory {
 public:
  explicit OutputDirectory(std::string path) : path_(std::move(path)) {}

  /// The host path of the entry that the program would take for `dosName`
  /// ("jul.dat" as well as "JUL.DAT"), if there is one.
  std::optional<std::string> existingFile(const std::string& dosName) const;

  /// The host path of the first of `files` that is a device here: a month
  /// file is never written to a device, nor a device replaced by one.
  std::optional<std::string> deviceAmong(const std::vector<NamedFile>& files) const;

  /// Removes the temporary files that programs killed while they replaced a
  /// file left in the directory; gives their host paths.
  std::vector<std::string> removeLeftTemporaries() const;

  /// Writes every file beside its place first, then puts each in its place,
  /// in the existing entry for its name or under its DOS name. A file it
  /// replaces that held other bytes is kept first, in `kept`, as a copy
  /// beside it named "jul.dat.~1~" (the next number free): a name with two
  /// dots, which no DOS name, no DEL pattern and so neither a run nor
  /// --check ever matches. Gives what went wrong, if anything; a file that
  /// could not be written leaves every month file as it was. SIGHUP,
  /// SIGINT and SIGTERM are held off meanwhile.
  std::optional<std::string> replaceFiles(const std::vector<NamedFile>& files, std::vector<KeptFile>& kept) const;

 private:
  std::string path_;
};

}  // namespace almanac::importer
