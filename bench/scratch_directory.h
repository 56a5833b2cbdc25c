// The tests' scratch directory, in memory (tmpfs where there is one, unlike
// the tests' own), made the current directory for as long as it lives.
#pragma once

#include <string>

#include "support/scratch_files.h"

namespace almanac::bench {

class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const test::ScratchFiles& files() const { return files_; }

 private:
  test::ScratchFiles files_;
  std::string previous_;
};

}  // namespace almanac::bench
