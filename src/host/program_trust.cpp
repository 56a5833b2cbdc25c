#include "host/program_trust.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "host/link_rule.h"

namespace almanac {
namespace {

bool mayFollow(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) < 0 || !S_ISLNK(info.st_mode) || isOwnOrRoots(info.st_uid);
}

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
  if (!mayFollow(found) || !mayFollow(directoryOf(found))) return std::nullopt;
  char real[PATH_MAX];
  if (!realpath(found.c_str(), real)) return std::nullopt;
  struct stat program, directory;
  if (stat(real, &program) < 0 || !S_ISREG(program.st_mode) || !isGuarded(program)) return std::nullopt;
  if (access(real, X_OK) < 0) return std::nullopt;
  if (stat(directoryOf(real).c_str(), &directory) < 0 || !isGuarded(directory)) return std::nullopt;
  return std::string(real);
}

}  // namespace almanac
