/*
 * Tells ahead of a write why it would be refused, giving the path, the reason and a command that
 * mends it. The directory is asked first, for leave to create a file in it; then the entry at the
 * name, for what would stop a rename over it. Both answer nothing when they find no obstacle, and
 * both judge by the effective user, as the kernel does for the write.
 */
#include "host/write_access.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/dos/directory_listings.h"
#include "host/dos/dos_names.h"
#include "host/host_errors.h"

namespace almanac {
namespace {

std::string userName(uid_t uid) {
  passwd entry{};
  passwd* found = nullptr;
  char buffer[1024];
  // An entry too long for the buffer makes the call fail, and the user then goes by number.
  if (getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found) return found->pw_name;
  return std::to_string(uid);
}

// The mask drops the file type and keeps the sticky and set-id bits: 041777 gives "1777".
std::string modeText(mode_t mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%o", static_cast<unsigned>(mode & 07777));
  return text;
}

/// The host path from the root, as an operator types it elsewhere.
std::string fromRoot(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  std::string here = workingDirectory();
  if (path == ".") return here;
  return joinHost(here, path.starts_with("./") ? path.substr(2) : path);
}

/// The path as one word for a POSIX shell.
std::string shellWord(const std::string& path) {
  bool plain = !path.empty();
  for (char c : path) plain = plain && (std::isalnum(static_cast<unsigned char>(c)) || std::strchr("/._-+,:@", c));
  if (plain) return path;
  std::string word = "'";
  for (char c : path) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return word + "'";
}

/// Whether the regular file is immutable or append-only: no one, root
/// included, may rename over it.
bool isImmutable(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  // A file that cannot be opened for reading counts as not immutable, as does one whose file
  // system does not report these flags.
  if (fd < 0) return false;
  int flags = 0;
  bool immutable = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0;
  close(fd);
  return immutable;
}

/// In a sticky directory only root, the directory's owner and the entry's
/// own may replace an entry.
bool stickyKeepsOut(const struct stat& directory, const struct stat& entry) {
  // In a directory of mode 1777 owned by root, user 1001 is kept from user 1000's entry but not
  // from their own.
  uid_t user = geteuid();
  return (directory.st_mode & S_ISVTX) != 0 && user != 0 && user != directory.st_uid && user != entry.st_uid;
}

// Takes the error as a value, since the calls made here may change errno. A read-only file system
// is answered first: no change of mode or owner would help there.
WriteRefusal directoryRefusal(int error, const std::string& hostDirectory) {
  std::string directory = fromRoot(hostDirectory);
  FailureKind kind = failureForError(error, HostAction::OpenForWriting);
  if (error == EROFS) return {kind, directory, "it is on a read-only file system", "mount it read-write"};
  struct stat info {};
  stat(directory.c_str(), &info);
  std::string user = userName(geteuid()), owner = userName(info.st_uid);
  std::string why = user + " cannot create files in it: it is " + owner + "'s, mode " + modeText(info.st_mode);
  // The directory's owner can grant themselves the missing bits; anyone else is told to have the
  // directory handed over.
  std::string fix =
      owner == user ? "chmod u+wx " + shellWord(directory) : "chown -R " + user + " " + shellWord(directory);
  return {kind, directory, why, fix};
}

}  // namespace

std::optional<WriteRefusal> newFileRefusal(const std::string& directory) {
  // Creating an entry takes both write and search permission. AT_EACCESS asks for the effective
  // user, where the plain call would ask for the real one.
  if (faccessat(AT_FDCWD, directory.c_str(), W_OK | X_OK, AT_EACCESS) == 0) return std::nullopt;
  return directoryRefusal(errno, directory);
}

std::optional<WriteRefusal> entryRefusal(const std::string& directory, const std::string& name) {
  std::string path = fromRoot(joinHost(directory, name));
  struct stat entry {}, holder {};
  // lstat judges a link as the entry it is, since a rename replaces the link and not its target. A
  // name with nothing at it ends here, without a refusal.
  if (lstat(path.c_str(), &entry) < 0 || stat(directory.c_str(), &holder) < 0) return std::nullopt;
  std::string owner = userName(entry.st_uid);
  if (S_ISDIR(entry.st_mode))
    return WriteRefusal{FailureKind::AccessError, path, "a directory of " + owner + "'s has the name", "move it aside"};
  if (stickyKeepsOut(holder, entry)) {
    std::string user = userName(geteuid());
    return WriteRefusal{FailureKind::AccessError, path,
                        "it is " + owner + "'s, in a sticky directory of " + userName(holder.st_uid) + "'s: " + user +
                            " may not replace it",
                        "chown -R " + user + " " + shellWord(fromRoot(directory)), true};
  }
  if (S_ISREG(entry.st_mode) && isImmutable(path))
    return WriteRefusal{FailureKind::AccessError, path, "it is immutable", "chattr -i " + shellWord(path)};
  return std::nullopt;
}

}  // namespace almanac
