#include "scratch_directory.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace almanac::bench {
namespace {

std::string freshDirectory() {
  for (const char* pattern : {"/dev/shm/almXXXXXX", "/tmp/almXXXXXX"}) {
    std::string path = pattern;
    if (mkdtemp(path.data())) return path;
  }
  throw std::runtime_error("no scratch directory");
}

}  // namespace

ScratchDirectory::ScratchDirectory()
    : path_(freshDirectory()), previous_(std::filesystem::current_path()) {
  std::filesystem::current_path(path_);
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void ScratchDirectory::put(const std::string& name, const std::string& bytes) const {
  std::ofstream(std::filesystem::path(path_) / name, std::ios::binary) << bytes;
}

void ScratchDirectory::makeDirectory(const std::string& name) const {
  std::filesystem::create_directory(std::filesystem::path(path_) / name);
}

}  // namespace almanac::bench
