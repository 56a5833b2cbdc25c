#include "host/file_replacement.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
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
  return "." + name + "." + std::to_string(getpid()) + "." + std::to_string(salt);
}

/// A number no one can foretell to the nanosecond, read without a system call.
unsigned salt() {
  auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<unsigned>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

}  // namespace

FileReplacement::FileReplacement(const std::string& directory, const std::string& dosName)
    : directoryPath_(directory),
      directory_(directory),
      target_(matchingEntry(directory, dosName).value_or(dosName)) {}

FileReplacement::FileReplacement(FileReplacement&& other) noexcept
    : directoryPath_(std::move(other.directoryPath_)),
      directory_(std::move(other.directory_)),
      target_(std::move(other.target_)),
      temporary_(std::exchange(other.temporary_, {})) {}

FileReplacement::~FileReplacement() { discard(); }

std::optional<HostError> FileReplacement::writeBeside(std::string_view bytes) {
  if (directory_.fd() == -1) return HostError{HostAction::OpenForWriting, directory_.error()};
  int handle = -1;
  for (int attempt = 0; handle < 0 && attempt < kTries; ++attempt) {
    std::string name = temporaryName(target_, salt());
    handle = openat(directory_.fd(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (handle >= 0) {
      temporary_ = name;
      noteEntryMade(directoryPath_, temporary_);
    }
    if (handle < 0 && errno != EEXIST) break;
  }
  if (handle < 0) return HostError{HostAction::OpenForWriting, errno};
  int error = writeAll(handle, bytes.data(), bytes.size());
  int closeError = closeHandle(handle);
  if (error == 0) error = closeError;
  if (error == 0) return std::nullopt;
  discard();
  return HostError{HostAction::ReadOrWrite, error};
}

std::optional<HostError> FileReplacement::putInPlace() {
  if (renameat(directory_.fd(), temporary_.c_str(), directory_.fd(), target_.c_str()) == 0) {
    noteEntryRemoved(directoryPath_, std::exchange(temporary_, {}));
    noteEntryMade(directoryPath_, target_);
    return std::nullopt;
  }
  HostError error{HostAction::OpenForWriting, errno};
  discard();
  return error;
}

void FileReplacement::discard() {
  if (temporary_.empty()) return;
  if (unlinkat(directory_.fd(), temporary_.c_str(), 0) == 0) noteEntryRemoved(directoryPath_, temporary_);
  temporary_.clear();
}

std::string FileReplacement::target() const { return joinHost(directoryPath_, target_); }

}  // namespace almanac
