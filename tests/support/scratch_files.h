// A fresh scratch directory and the files in it, removed with everything in
// it at the end: for the tests and the benchmarks alike.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace almanac::test {

class ScratchFiles {
 public:
  /// A fresh directory almXXXXXX in `parent`.
  explicit ScratchFiles(const std::string& parent = "/tmp");
  ~ScratchFiles();
  ScratchFiles(const ScratchFiles&) = delete;
  ScratchFiles& operator=(const ScratchFiles&) = delete;

  const std::string& path() const { return path_; }
  /// The host path of `relative` (slash-separated) inside the directory.
  std::string hostPath(const std::string& relative) const;

  /// Writes the bytes exactly, making the directories on the way.
  void write(const std::string& relative, const std::string& bytes) const;
  /// Writes an executable file.
  void writeProgram(const std::string& relative, const std::string& bytes) const;
  void makeDirectory(const std::string& relative) const;
  /// The file's bytes; nothing when there is no such file.
  std::optional<std::string> read(const std::string& relative) const;
  /// Every entry below the directory, relative and sorted; directories end
  /// with "/".
  std::vector<std::string> tree() const;
  /// Whether an entry anywhere below the directory has `word` in its name,
  /// in any case.
  bool holdsName(const std::string& word) const;
  /// Every entry of tree() with its bytes (empty for a directory).
  std::map<std::string, std::string> snapshot() const;

 private:
  std::string path_;
};

}  // namespace almanac::test
