#include "host/guard/program_trust.h"

#include <sys/stat.h>

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <set>
#include <utility>

#include "host/guard/link_rule.h"

namespace almanac {
namespace {

/// Owned by the running user or root, and writable by its owner alone.
bool isGuarded(const struct stat& info) {
  return isOwnOrRoots(info.st_uid) && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

/// A directory above a program's: no one but its owner can put another
/// entry in the place of one of its own. In a sticky directory others may
/// add entries, but not take the place of the owner's.
bool isGuardedOnTheWay(const struct stat& info) {
  return isGuarded(info) || (isOwnOrRoots(info.st_uid) && (info.st_mode & S_ISVTX) != 0);
}

std::string directoryOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

/// Whether every directory above `directory`, up to the root or the working
/// directory, is guarded on the way; through a link on the way, those of the
/// real path. Otherwise another user could move the program's directory
/// aside between the check and the start, and put one of theirs in its place.
bool isGuardedAbove(const std::string& directory, bool real = false) {
  std::string above = directory;
  while (above != "." && above != "/") {
    above = directoryOf(above);
    struct stat info;
    if (lstat(above.c_str(), &info) < 0) return false;
    if (S_ISLNK(info.st_mode)) {
      char resolved[PATH_MAX];
      return !real && isOwnOrRoots(info.st_uid) && realpath(directory.c_str(), resolved) &&
             isGuardedAbove(resolved, true);
    }
    if (!isGuardedOnTheWay(info)) return false;
  }
  return true;
}

/// isGuardedAbove, looked at once for each directory and user. Only the
/// owners of the directories above, this user or root, can make one of them
/// unguarded again, so a second program in the same directory (weekday and
/// fxcomp on one PATH entry) is not looked above again.
bool isGuardedAboveOnce(const std::string& directory) {
  static std::set<std::pair<uid_t, std::string>> guarded;
  std::pair<uid_t, std::string> key{geteuid(), directory};
  if (guarded.contains(key)) return true;
  if (!isGuardedAbove(directory)) return false;
  guarded.insert(std::move(key));
  return true;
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
  if (!isGuardedAboveOnce(directoryOf(path))) return std::nullopt;
  return path;
}

}  // namespace almanac
