#include "host/file_replacement.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "host/descriptors.h"
#include "host/directory_listings.h"
#include "host/dos_names.h"

namespace almanac {

std::string temporaryName(const std::string& dosName) { return dosName.substr(0, dosName.find('.')) + ".$$$"; }

FileReplacement::FileReplacement(const std::string& directory, const std::string& dosName)
    : directory_(directory),
      targetName_(matchingEntry(directory, dosName).value_or(dosName)),
      temporaryName_(temporaryName(dosName)),
      target_(joinHost(directory, targetName_)),
      temporary_(joinHost(directory, temporaryName_)) {}

std::optional<HostError> FileReplacement::writeBeside(std::string_view bytes) const {
  int handle = open(temporary_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (handle < 0) return HostError{HostAction::OpenForWriting, errno};
  noteEntryMade(directory_, temporaryName_);
  int error = writeAll(handle, bytes.data(), bytes.size());
  int closeError = closeHandle(handle);
  if (error == 0) error = closeError;
  if (error != 0) return HostError{HostAction::ReadOrWrite, error};
  return std::nullopt;
}

std::optional<HostError> FileReplacement::putInPlace() const {
  if (std::rename(temporary_.c_str(), target_.c_str()) < 0) return HostError{HostAction::OpenForWriting, errno};
  noteEntryRemoved(directory_, temporaryName_);
  noteEntryMade(directory_, targetName_);
  return std::nullopt;
}

void FileReplacement::discard() const {
  if (isRegularFile(temporary_) && unlink(temporary_.c_str()) == 0)
    noteEntryRemoved(directory_, temporaryName_);
}

}  // namespace almanac
