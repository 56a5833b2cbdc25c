/*
 * Carries a replacement through the states that temporary_ and handle_ hold: nothing made, a
 * temporary file open for writing, and a closed one waiting for its rename. The begin and
 * writeBeside calls lead forward, and putInPlace or putInPlaceUnflushed ends the work. An error in
 * taking over access, writing, closing or renaming goes through failed, which discards the
 * temporary file, as the destructor does for an object given up half-way. Apart from this,
 * removeLeftTemporaries reads process numbers out of file names to find what ended processes left.
 */
#include "host/file_replacement.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <utility>

#include "host/descriptors.h"
#include "host/dos/directory_listings.h"
#include "host/dos/dos_names.h"

namespace almanac {
namespace {

// Names another process, or a file left there, may have taken first.
constexpr int kTries = 16;

/// ".YESTER.DAT.4711.90210" for "YESTER.DAT": a leading dot and a third
/// part, so no 8.3 form can be made of it.
std::string temporaryName(const std::string& name, unsigned salt) {
  // maker takes this form apart again from the right, so the two must change together.
  return "." + name + "." + std::to_string(getpid()) + "." + std::to_string(salt);
}

bool allDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

/// The process that made `entry` as a temporary file of replacing `name`
/// (any name when it is empty); 0 when it is none.
pid_t maker(std::string_view entry, std::string_view name) {
  // In ".YESTER.DAT.4711.90210" the last dot is at 16 and the one before it at 11, which leaves
  // "4711" as the process and "YESTER.DAT" as the name. Searching from the right lets the name
  // hold dots of its own.
  std::size_t saltDot = entry.rfind('.');
  if (entry.size() < 2 || entry[0] != '.' || saltDot == std::string_view::npos || saltDot == 0) return 0;
  std::size_t pidDot = entry.rfind('.', saltDot - 1);
  if (pidDot == std::string_view::npos || pidDot < 2) return 0;
  std::string_view pid = entry.substr(pidDot + 1, saltDot - pidDot - 1);
  // At most nine digits are taken, so the number fits a 32-bit pid_t; an empty part is refused
  // here, before std::stol would throw on it.
  if (!allDigits(pid) || !allDigits(entry.substr(saltDot + 1)) || pid.size() > 9) return 0;
  if (!name.empty() && entry.substr(1, pidDot - 1) != name) return 0;
  return static_cast<pid_t>(std::stol(std::string(pid)));
}

/// Whether the process `pid` is gone: another user's is there all the same.
bool isGone(pid_t pid) { return kill(pid, 0) < 0 && errno == ESRCH; }

/// A number no one can foretell to the nanosecond, read without a system call.
unsigned salt() {
  auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<unsigned>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

/// Gives the new file `handle` the read and write bits of the file it
/// replaces, and its group where the running user may.
int takeOverAccess(int handle, const struct stat& replaced) {
  // The group comes before the mode, so that the group bits are not opened first to the group the
  // file was made with. The owner argument -1 leaves the owner as it is.
  if (replaced.st_gid != getegid() && fchown(handle, static_cast<uid_t>(-1), replaced.st_gid) < 0 &&
      errno != EPERM)
    return errno;
  // The mask drops execute and set-id bits: 0755 becomes 0644. Unlike the mode given to openat,
  // this one is not cut by the umask.
  return fchmod(handle, replaced.st_mode & 0666) < 0 ? errno : 0;
}

}  // namespace

// Taking the matching entry's own spelling makes the rename land on that entry instead of adding a
// second one. A directory that could not be opened is reported later, by begin.
FileReplacement::FileReplacement(const std::string& directory, const std::string& dosName)
    : directoryPath_(directory),
      directory_(directory),
      target_(matchingEntry(directory, dosName).value_or(dosName)) {}

FileReplacement::FileReplacement(const std::string& directory, OpenDirectory opened, std::string name)
    : directoryPath_(directory), directory_(std::move(opened)), target_(std::move(name)) {}

// The source is left with no temporary name and no handle, so its destructor neither closes nor
// removes what now belongs to this object.
FileReplacement::FileReplacement(FileReplacement&& other) noexcept
    : directoryPath_(std::move(other.directoryPath_)),
      directory_(std::move(other.directory_)),
      target_(std::move(other.target_)),
      temporary_(std::exchange(other.temporary_, {})),
      handle_(std::exchange(other.handle_, -1)) {}

FileReplacement::~FileReplacement() { discard(); }

// The error comes in by value, so the calls discard makes cannot change the errno being reported.
std::optional<HostError> FileReplacement::failed(HostAction action, int error) {
  discard();
  return HostError{action, error};
}

std::optional<HostError> FileReplacement::begin() { return beginLike(target_); }

std::optional<HostError> FileReplacement::beginLike(const std::string& model) {
  if (directory_.fd() == -1) return HostError{HostAction::OpenForWriting, directory_.error()};
  struct stat found {};
  // A link, a missing entry or anything else not regular counts as nothing to take access from,
  // and the file is made as a new one.
  bool regular = fstatat(directory_.fd(), model.c_str(), &found, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(found.st_mode);
  return begin(regular ? &found : nullptr);
}

std::optional<HostError> FileReplacement::begin(const struct stat* replaced) {
  if (directory_.fd() == -1) return HostError{HostAction::OpenForWriting, directory_.error()};
  for (int attempt = 0; handle_ < 0 && attempt < kTries; ++attempt) {
    std::string name = temporaryName(target_, salt());
    // O_EXCL makes a name already taken, even by a link, fail with EEXIST, and the loop then tries
    // another salt. A file that replaces one starts at 0600, closed to others until takeOverAccess
    // sets its bits.
    handle_ = openat(directory_.fd(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                     replaced ? 0600 : 0666);
    if (handle_ >= 0) {
      temporary_ = name;
      noteEntryMade(directoryPath_, temporary_);
    }
    if (handle_ < 0 && errno != EEXIST) break;
  }
  if (handle_ < 0) return HostError{HostAction::OpenForWriting, errno};
  if (replaced)
    if (int error = takeOverAccess(handle_, *replaced)) return failed(HostAction::ReadOrWrite, error);
  return std::nullopt;
}

std::optional<HostError> FileReplacement::writeBeside(std::string_view bytes) {
  if (std::optional<HostError> error = begin()) return error;
  return writeTemporary(bytes);
}

std::optional<HostError> FileReplacement::writeBeside(std::string_view bytes, const struct stat* replaced) {
  if (std::optional<HostError> error = begin(replaced)) return error;
  return writeTemporary(bytes);
}

std::optional<HostError> FileReplacement::writeBesideLike(std::string_view bytes, const std::string& model) {
  if (std::optional<HostError> error = beginLike(model)) return error;
  return writeTemporary(bytes);
}

// On success the handle is closed but temporary_ stays set: the bytes are on the disk under the
// temporary name until one of the putInPlace calls.
std::optional<HostError> FileReplacement::writeTemporary(std::string_view bytes) {
  if (int error = writeAll(handle_, bytes.data(), bytes.size())) return failed(HostAction::ReadOrWrite, error);
  return finishWriting(true);
}

std::variant<std::monostate, WholeFile, ReadRefusal> FileReplacement::replacedFile() const {
  if (directory_.fd() == -1) return readRefusalFor(directory_.error());
  struct stat found {};
  // Only ENOENT means there is no file; other errors are given as refusals, so an unreadable file
  // is not mistaken for a missing one.
  if (fstatat(directory_.fd(), target_.c_str(), &found, AT_SYMLINK_NOFOLLOW) != 0)
    return errno == ENOENT ? std::variant<std::monostate, WholeFile, ReadRefusal>{} : readRefusalFor(errno);
  if (!S_ISREG(found.st_mode)) return std::monostate{};
  std::variant<WholeFile, ReadRefusal> read = readEntryItself(directory_.fd(), target_);
  if (WholeFile* file = std::get_if<WholeFile>(&read)) return std::move(*file);
  return std::get<ReadRefusal>(read);
}

std::optional<HostError> FileReplacement::finishWriting(bool flushing) {
  // After writeBeside the handle is already closed, so putInPlace passes straight through to the
  // rename.
  if (handle_ < 0) return std::nullopt;
  int error = flushing && fsync(handle_) < 0 ? errno : 0;
  // The handle is closed even when the flush failed, and the flush's error is the one reported.
  int closeError = closeHandle(std::exchange(handle_, -1));
  if (error == 0) error = closeError;
  if (error) return failed(HostAction::ReadOrWrite, error);
  return std::nullopt;
}

std::optional<HostError> FileReplacement::rename() {
  if (renameat(directory_.fd(), temporary_.c_str(), directory_.fd(), target_.c_str()) < 0)
    return failed(HostAction::OpenForWriting, errno);
  // Emptying temporary_ marks the file as placed; discard then has nothing to remove.
  noteEntryRemoved(directoryPath_, std::exchange(temporary_, {}));
  noteEntryMade(directoryPath_, target_);
  return std::nullopt;
}

// The bytes are flushed before the rename, so that the name cannot come to stand for a file whose
// bytes are not yet on the disk. An error from the note comes after the rename, when the new file
// is already in place.
std::optional<HostError> FileReplacement::putInPlace(DirectoryFlushes& flushes) {
  if (std::optional<HostError> error = finishWriting(true)) return error;
  if (std::optional<HostError> error = rename()) return error;
  return flushes.note(directory_.fd());
}

std::optional<HostError> FileReplacement::putInPlaceUnflushed() {
  if (std::optional<HostError> error = finishWriting(false)) return error;
  return rename();
}

// May be called again at no cost: the handle and the name are cleared the first time, the name
// even when unlinkat fails.
void FileReplacement::discard() {
  if (handle_ >= 0) closeHandle(std::exchange(handle_, -1));
  if (temporary_.empty()) return;
  if (unlinkat(directory_.fd(), temporary_.c_str(), 0) == 0) noteEntryRemoved(directoryPath_, temporary_);
  temporary_.clear();
}

std::vector<std::string> removeLeftTemporaries(int directory, const std::string& name) {
  std::vector<std::string> removed;
  // Opening "." gives a descriptor with a reading position of its own, which closedir can close
  // while the caller's stays open.
  int handle = openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) return removed;
  DIR* listing = fdopendir(handle);
  if (!listing) {
    closeHandle(handle);
    return removed;
  }
  // Names are gathered first and removed after the listing is closed, so the directory does not
  // change while it is read.
  std::vector<std::string> left;
  while (const dirent* entry = readdir(listing)) {
    pid_t pid = maker(entry->d_name, name);
    // A pid of 0 must not reach kill, where it stands for the caller's whole process group.
    if (pid > 0 && pid != getpid() && isGone(pid)) left.emplace_back(entry->d_name);
  }
  closedir(listing);
  for (const std::string& entry : left) {
    struct stat found {};
    if (fstatat(directory, entry.c_str(), &found, AT_SYMLINK_NOFOLLOW) < 0 || !S_ISREG(found.st_mode) ||
        found.st_uid != geteuid())
      continue;
    if (unlinkat(directory, entry.c_str(), 0) == 0) removed.push_back(entry);
  }
  return removed;
}

std::string FileReplacement::target() const { return joinHost(directoryPath_, target_); }

}  // namespace almanac
