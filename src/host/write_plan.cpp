/*
 * Works out where a file's bytes would land and what would refuse them, changing nothing on disk.
 * The DOS path is resolved to a host directory, which must accept new files; then the name is
 * looked at, through its links for an opening write, as itself for a replacing one. What is found
 * there settles whether the write goes in place, replaces a file or is refused. The first refusal
 * ends the planning. Helpers pass failures back through errno, so it has to be read before another
 * call can change it.
 */
#include "host/write_plan.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "host/descriptors.h"
#include "host/dos/directory_listings.h"
#include "host/dos/dos_names.h"
#include "host/guard/open_without_waiting.h"
#include "host/host_errors.h"
#include "host/shell_word.h"
#include "host/user_names.h"

namespace almanac {
namespace {

std::string modeText(mode_t mode) {
  // Only permission, sticky and set-id bits are shown: 0100644 gives "644".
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

/// The path of the directory held open at `directory`, from the root.
std::string pathOfDirectory(int directory, const std::string& otherwise) {
  // AT_FDCWD is a marker and no open descriptor, so it has no entry under /proc/self/fd.
  if (directory == AT_FDCWD) return workingDirectory();
  char path[PATH_MAX];
  std::string link = "/proc/self/fd/" + std::to_string(directory);
  // readlink adds no terminator; the string is built from the length it returns.
  ssize_t length = readlink(link.c_str(), path, sizeof path - 1);
  return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : otherwise;
}

/// In a sticky directory only root, the directory's owner and the entry's
/// own may replace an entry; the caller has ruled root out.
bool stickyKeepsOut(const struct stat& directory, const struct stat& entry) {
  uid_t user = geteuid();
  return (directory.st_mode & S_ISVTX) != 0 && user != directory.st_uid && user != entry.st_uid;
}

FailureKind openingFailure(int error) { return failureForError(error, HostAction::OpenForWriting); }

WriteRefusal directoryRefusal(int error, const std::string& directory) {
  FailureKind kind = openingFailure(error);
  // Comes before the owner and mode are looked at, as neither is the obstacle on a read-only file
  // system.
  if (error == EROFS) return {kind, directory, "it is on a read-only file system", "mount it read-write"};
  struct stat info {};
  stat(directory.c_str(), &info);
  std::string user = userName(geteuid()), owner = userName(info.st_uid);
  std::string why = user + " cannot create files in it: it is " + owner + "'s, mode " + modeText(info.st_mode);
  std::string fix =
      owner == user ? "chmod u+wx " + shellWord(directory) : "chown -R " + user + " " + shellWord(directory);
  return {kind, directory, why, fix};
}

/// Why the links at `path` lead nowhere a write may go.
WriteRefusal linkRefusal(int error, const std::string& path) {
  FailureKind kind = openingFailure(error);
  struct stat link {};
  // EACCES on a link that is neither root's nor the user's own is put down to the link's owner.
  // Other errors are reported with where the link leads.
  if (lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode) && error == EACCES && link.st_uid != 0 &&
      link.st_uid != geteuid())
    return {kind, path,
            "it is a link of " + userName(link.st_uid) + "'s; " + userName(geteuid()) +
                " writes only through its own links and root's",
            "rm " + shellWord(path) + " (a run then makes the file there)"};
  char target[PATH_MAX];
  // Fails when the path is not a link; the blame then goes to the directory holding it.
  ssize_t length = readlink(path.c_str(), target, sizeof target - 1);
  std::string leads = length > 0 ? "it is a link to " + std::string(target, static_cast<std::size_t>(length)) + ", "
                                 : "the directory it lies in ";
  return {kind, path, leads + "where a write meets \"" + std::strerror(error) + "\"",
          "rm " + shellWord(path) + ", or make the place it leads to"};
}

WriteRefusal entryRefusal(int error, const std::string& path) {
  // EPERM, unlike EACCES, is not about mode bits, so the advice is chattr and not chmod.
  if (error == EPERM) return {openingFailure(error), path, "it is immutable", "chattr -i " + shellWord(path)};
  return {openingFailure(error), path, std::string("opening it for writing meets \"") + std::strerror(error) + "\"",
          "move it aside"};
}

std::optional<Room> roomAt(int directory, const std::string& path) {
  struct statvfs space {};
  // fstatvfs needs a real descriptor, so the working directory is asked for by name.
  if ((directory == AT_FDCWD ? statvfs(".", &space) : fstatvfs(directory, &space)) != 0) return std::nullopt;
  bool root = geteuid() == 0;  // root may use the blocks kept back for it
  // Blocks are counted in units of f_frsize; f_bsize stands in where a file system leaves that at
  // zero.
  return Room{root ? space.f_bfree : space.f_bavail, root ? space.f_ffree : space.f_favail,
              space.f_frsize ? space.f_frsize : space.f_bsize, space.f_fsid, path, geteuid()};
}

// `byDirectory` is set for a refusal by the path's own directory, missing or closed to new files.
// A directory reached through a link leaves it false.
void refuse(PlannedWrite& planned, WriteRefusal refusal, bool byDirectory = false) {
  planned.plan.refusal = std::move(refusal);
  planned.plan.byDirectory = byDirectory;
}

/// What is at `name` in `directory`, the name itself, links not followed.
std::optional<LinkedName> nameItself(OpenDirectory directory, const std::string& name) {
  // Hands the failed opening's error on in errno, where planWriting looks for it. The test is for
  // -1 exactly, because AT_FDCWD is negative as well.
  if (directory.fd() == -1) return errno = directory.error(), std::nullopt;
  struct stat info {};
  if (fstatat(directory.fd(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0)
    return LinkedName{std::move(directory), name, false, info};
  // A free name is no failure: the place is returned with nothing found at it.
  if (errno != ENOENT) return std::nullopt;
  return LinkedName{std::move(directory), name, false, std::nullopt};
}

/// The plan once the place the bytes land is known.
void planAt(PlannedWrite& planned, WriteWay way, const std::string& landing, bool withRoom) {
  WritePlan& plan = planned.plan;
  LinkedName& at = *planned.place;
  plan.hostPath = joinHost(landing, at.name);
  if (withRoom) plan.room = roomAt(at.directory.fd(), landing);
  // Decides when a refusal is met: an opening write meets a directory or an immutable file at
  // once, a replacing one only at its close.
  bool replacing = way == WriteWay::Replace;  // met at the rename, when the file is put in place
  const struct stat* found = at.found ? &*at.found : nullptr;
  if (found && S_ISDIR(found->st_mode)) {
    WriteRefusal refusal{openingFailure(EISDIR), plan.hostPath,
                         "a directory of " + userName(found->st_uid) + "'s has the name", "move it aside", replacing};
    refuse(planned, refusal);
    return;
  }
  // A device is written where it is, either way: it is never replaced.
  bool device = found && (S_ISCHR(found->st_mode) || S_ISBLK(found->st_mode));
  // An opening write to a pipe goes into the pipe itself. A replacing write goes on from here with
  // a pipe or a link, which the rename will take the place of.
  if (found && !S_ISREG(found->st_mode) && (!replacing || device)) {
    plan.inPlace = true;
    return;
  }
  if (found && S_ISREG(found->st_mode)) {
    plan.replacing = true;
    plan.replacedBytes = static_cast<std::uint64_t>(found->st_size);
    // What would stop writing the file itself stops the write too: an
    // immutable file, a running program. Only another user's file is
    // replaced where it could not be written.
    int probe = openWithoutWaiting(at.directory.fd(), at.name.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    // EACCES is let through because the rename needs rights on the directory, not on the file:
    // another user's file of mode 644 can still be replaced. Other errors, such as ETXTBSY for a
    // running program, refuse the write.
    if (probe < 0 && errno != EACCES) {
      WriteRefusal refusal = entryRefusal(errno, plan.hostPath);
      refusal.atClose = replacing;
      refuse(planned, refusal);
      return;
    }
    if (probe >= 0) closeHandle(probe);
  }
  int directory = at.directory.fd();
  // planWriting checked the directory the path names; following a link may have led to another
  // one, where the new file has to be made.
  if (at.followed && faccessat(directory, ".", W_OK | X_OK, AT_EACCESS) != 0) {
    refuse(planned, directoryRefusal(errno, landing));
    return;
  }
  struct stat holder {};
  // A free name has no owner to protect it, and root is exempt, so neither is asked about. The
  // last field marks the refusal as met at the close, since opening succeeds in a sticky
  // directory.
  if (found && geteuid() != 0 && fstatat(directory, ".", &holder, 0) == 0 && stickyKeepsOut(holder, *found)) {
    std::string user = userName(geteuid());
    refuse(planned, {openingFailure(EPERM), plan.hostPath,
                     "it is " + userName(found->st_uid) + "'s, in a sticky directory of " + userName(holder.st_uid) +
                         "'s: " + user + " may not replace it",
                     "chown -R " + user + " " + shellWord(landing), true});
  }
}

}  // namespace

PlannedWrite planWriting(const DosPath& path, WriteWay way, bool withRoom) {
  PlannedWrite planned;
  std::optional<std::string> directory = findHostDirectory(path);
  if (!directory) {
    planned.plan.hostPath = describeHostPath(path);
    // Cuts off the last name: for /b/out/X.TXT the advice is to make /b/out.
    std::string missing = planned.plan.hostPath.substr(0, planned.plan.hostPath.rfind('/'));
    refuse(planned,
           {FailureKind::PathNotFound, planned.plan.hostPath, "a directory on its way is missing",
            "mkdir -p " + shellWord(missing)},
           true);
    return planned;
  }
  planned.directory = *directory;
  std::optional<ListedEntry> entry = findEntry(*directory, path.names.back());
  // An entry already there is written under its own spelling; a new file takes the name as asked.
  std::string name = entry ? entry->name : path.names.back();
  OpenDirectory opened(*directory);
  // Every write makes its file beside the name first.
  if (opened.fd() != -1 && faccessat(opened.fd(), ".", W_OK | X_OK, AT_EACCESS) != 0) {
    // Kept now, as describing the path may overwrite errno.
    int error = errno;
    planned.plan.hostPath = describeHostPath(path);
    refuse(planned, directoryRefusal(error, fromRoot(*directory)), true);
    return planned;
  }
  // Opening writes through a link to its target; replacing puts the new file where the link itself
  // stands.
  planned.place = way == WriteWay::Open ? followLinks(std::move(opened), name) : nameItself(std::move(opened), name);
  if (!planned.place) {
    int error = errno;
    planned.plan.hostPath = describeHostPath(path);
    refuse(planned, linkRefusal(error, fromRoot(joinHost(*directory, name))));
    return planned;
  }
  // After links the directory may be a different one, so its path is read back from the open
  // descriptor.
  std::string landing = planned.place->followed ? pathOfDirectory(planned.place->directory.fd(), fromRoot(*directory))
                                                : fromRoot(*directory);
  planAt(planned, way, landing, withRoom);
  return planned;
}

}  // namespace almanac
