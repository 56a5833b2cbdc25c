/*
 * Gives each failure kind its message text, and raises a kind by throwing a Failure by value.
 */
#include "host/failure.h"

namespace almanac {

// The views point at string literals, so they stay valid after the Failure that asked for them is
// gone.
std::string_view failureMessage(FailureKind kind) {
  switch (kind) {
    case FailureKind::IllegalCall: return "Illegal function call";
    case FailureKind::Overflow: return "Overflow";
    case FailureKind::OutOfMemory: return "Out of memory";
    case FailureKind::OutOfStringSpace: return "Out of string space";
    case FailureKind::BadFileNumber: return "Bad file name or number";
    case FailureKind::FileNotFound: return "File not found";
    case FailureKind::BadFileMode: return "Bad file mode";
    case FailureKind::FileAlreadyOpen: return "File already open";
    case FailureKind::DeviceIoError: return "Device I/O error";
    case FailureKind::DiskFull: return "Disk full";
    case FailureKind::PastEndOfFile: return "Input past end of file";
    case FailureKind::BadFileName: return "Bad file name";
    case FailureKind::TooManyFiles: return "Too many files";
    case FailureKind::DeviceUnavailable: return "Device unavailable";
    case FailureKind::PermissionDenied: return "Permission denied";
    case FailureKind::DiskNotReady: return "Disk not ready";
    case FailureKind::DiskMediaError: return "Disk-media error";
    case FailureKind::AccessError: return "Path/File access error";
    case FailureKind::PathNotFound: return "Path not found";
  }
  // Reached only by a number cast to FailureKind that no enumerator has, such as 9; the named
  // kinds all return above.
  return "Device I/O error";
}

// Failure has no base class, so a handler for std::exception does not catch it; it has to be
// caught as Failure.
void fail(FailureKind kind) { throw Failure{kind}; }

}  // namespace almanac
