/*
 * Moves the process into a scratch directory, under /dev/shm where that exists, and back.
 */
#include "scratch_directory.h"

#include <filesystem>

namespace almanac::bench {
namespace {

std::string memoryDirectory() { return std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp"; }

}  // namespace

ScratchDirectory::ScratchDirectory() : files_(memoryDirectory()), previous_(std::filesystem::current_path()) {
  std::filesystem::current_path(files_.path());
}

// Runs before files_ is destroyed; the error_code overload reports failure without throwing.
ScratchDirectory::~ScratchDirectory() {
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
}

}  // namespace almanac::bench
