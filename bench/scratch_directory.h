// A fresh directory in memory (tmpfs where there is one, unlike the tests'
// scratch directories), made the current directory for as long as it lives,
// and removed afterwards.
#pragma once

#include <string>

namespace almanac::bench {

class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  /// Writes a file below the directory.
  void put(const std::string& name, const std::string& bytes) const;
  void makeDirectory(const std::string& name) const;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string previous_;
};

}  // namespace almanac::bench
