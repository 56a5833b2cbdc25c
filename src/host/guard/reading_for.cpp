/*
 * Opens a file for reading in one of three ways, chosen by the effective user and the reader:
 * plainly when not root, through followLinks when root reads for itself, and otherwise under the
 * reader's identity, borrowed for the one open. All three end in openWithoutWaiting with kFlags.
 */
#include "host/guard/reading_for.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <vector>

#include "host/guard/link_rule.h"
#include "host/guard/open_without_waiting.h"

namespace almanac {
namespace {

constexpr int kFlags = O_RDONLY | O_CLOEXEC;

/// Root's read: every link on the way root's, or the open is refused.
int openAsRoot(const std::string& path) {
  std::size_t slash = path.rfind('/');
  // "/a" gives "/" and "a", "x/a" gives "x" and "a"; a bare "a" gives an empty directory, which
  // OpenDirectory takes as the working directory.
  std::string directory = slash == std::string::npos ? "" : path.substr(0, slash == 0 ? 1 : slash);
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  std::optional<LinkedName> linked = followLinks(OpenDirectory(directory), name);
  if (!linked) return -1;
  if (!linked->found) return errno = ENOENT, -1;
  // The links are already resolved, so one met here was put in since, and O_NOFOLLOW makes the
  // open fail.
  return openWithoutWaiting(linked->directory.fd(), linked->name.c_str(), kFlags | O_NOFOLLOW);
}

std::vector<gid_t> groupsOf(const passwd& user) {
  int count = 32;
  std::vector<gid_t> groups(static_cast<std::size_t>(count));
  while (getgrouplist(user.pw_name, user.pw_gid, groups.data(), &count) < 0)
    groups.resize(static_cast<std::size_t>(count *= 2));
  groups.resize(static_cast<std::size_t>(count));
  return groups;
}

std::vector<gid_t> currentGroups() {
  std::vector<gid_t> groups(static_cast<std::size_t>(getgroups(0, nullptr)));
  groups.resize(static_cast<std::size_t>(getgroups(static_cast<int>(groups.size()), groups.data())));
  return groups;
}

/// The open with the user's rights, root's put back after it.
int openAsUser(const std::string& path, uid_t reader) {
  const passwd* user = getpwuid(reader);
  if (!user) return errno = EACCES, -1;
  gid_t group = user->pw_gid;
  std::vector<gid_t> groups = groupsOf(*user);
  std::vector<gid_t> rootsGroups = currentGroups();
  gid_t rootsGroup = getegid();
  int handle = -1;
  int error = EACCES;
  // The user changes last, because setting the groups needs root's effective user; on the way back
  // it is restored first for the same reason.
  if (setgroups(groups.size(), groups.data()) == 0 && setegid(group) == 0 && seteuid(reader) == 0) {
    handle = openWithoutWaiting(AT_FDCWD, path.c_str(), kFlags);
    // Saved at once, as the calls that restore root may overwrite errno.
    error = errno;
  }
  // Without root's own rights back the program cannot go on as itself.
  if (seteuid(0) != 0 || setegid(rootsGroup) != 0 || setgroups(rootsGroups.size(), rootsGroups.data()) != 0)
    std::abort();
  errno = error;
  return handle;
}

}  // namespace

int openToReadFor(const std::string& path, uid_t reader) {
  if (geteuid() != 0) return openWithoutWaiting(AT_FDCWD, path.c_str(), kFlags);
  return reader == 0 ? openAsRoot(path) : openAsUser(path, reader);
}

}  // namespace almanac
