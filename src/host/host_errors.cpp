/*
 * Maps an errno value to one of the system's failure kinds. The action decides which table
 * applies: an error met while opening goes through openingFailure, one met while reading or
 * writing is judged in failureForError itself.
 */
#include "host/host_errors.h"

#include <cerrno>

namespace almanac {
namespace {

bool isAccessRefused(int error) { return error == EACCES || error == EPERM || error == EISDIR; }
bool isSharingViolation(int error) { return error == EROFS || error == ETXTBSY || error == EBUSY; }

FailureKind openingFailure(int error, HostAction action) {
  if (error == ENOTDIR) return FailureKind::PathNotFound;
  if (isAccessRefused(error)) return FailureKind::AccessError;
  if (isSharingViolation(error)) return FailureKind::PermissionDenied;
  if (error == EMFILE || error == ENFILE) return FailureKind::TooManyFiles;
  if (error == ENXIO || error == ENODEV) return FailureKind::DeviceUnavailable;
  if (error == ENOMEDIUM) return FailureKind::DiskNotReady;
  // For reading, whatever is not singled out above counts as a missing file. For writing, a
  // missing name would be created, so ENOENT can only concern the directory.
  if (action == HostAction::OpenForReading) return FailureKind::FileNotFound;
  if (error == ENOENT) return FailureKind::PathNotFound;
  // ENOSPC while creating a file ends here, whereas the same number while writing gives DiskFull.
  return FailureKind::TooManyFiles;
}

}  // namespace

FailureKind failureForError(int error, HostAction action) {
  if (action != HostAction::ReadOrWrite) return openingFailure(error, action);
  if (error == ENOSPC || error == EDQUOT || error == EFBIG) return FailureKind::DiskFull;
  if (isAccessRefused(error)) return FailureKind::AccessError;
  if (isSharingViolation(error)) return FailureKind::PermissionDenied;
  if (error == ENXIO || error == ENODEV) return FailureKind::DeviceUnavailable;
  if (error == ENOMEDIUM) return FailureKind::DiskNotReady;
  return FailureKind::DeviceIoError;
}

}  // namespace almanac
