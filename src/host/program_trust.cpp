#include "host/program_trust.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>

#include "host/link_rule.h"

namespace almanac {
namespace {

/// Owned by the running user or root, and writable by its owner alone.
bool isGuarded(const struct stat& info) {
  return isOwnOrRoots(info.st_uid) && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

std::string directoryOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::optional<std::string> trustedProgram(const std::string& found) {
  struct stat program, directory;
  if (lstat(found.c_str(), &program) < 0 || lstat(directoryOf(found).c_str(), &directory) < 0) return std::nullopt;
  std::string path = found;
  bool linked = S_ISLNK(program.st_mode) || S_ISLNK(directory.st_mode);
  if (linked) {
    // Only the running user's or root's links are followed, to the program
    // itself, whose directory is then the one that counts.
    if (S_ISLNK(program.st_mode) && !isOwnOrRoots(program.st_uid)) return std::nullopt;
    if (S_ISLNK(directory.st_mode) && !isOwnOrRoots(directory.st_uid)) return std::nullopt;
    char real[PATH_MAX];
    if (!realpath(found.c_str(), real)) return std::nullopt;
    path = real;
    if (stat(path.c_str(), &program) < 0 || stat(directoryOf(path).c_str(), &directory) < 0) return std::nullopt;
  }
  if (!S_ISREG(program.st_mode) || !isGuarded(program) || !isGuarded(directory)) return std::nullopt;
  return path;
}

}  // namespace almanac
