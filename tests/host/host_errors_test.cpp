/*
 * Checks which failure the program reports for an errno value, depending on what it was doing at
 * the time. One table holds the expected failure for each of three actions, and a single test asks
 * for all three in every row. The same error can differ by action, so a change to one column must
 * not be carried over to the others unchecked.
 */
#include "host/host_errors.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace almanac {
namespace {

// Rows are filled by position, so the order of the three kinds must match the table. ENOENT shows
// why they are apart: opening for reading means the file is missing, but opening for writing can
// create the file, so there it is the path that is missing. ENOSPC is DiskFull only on an open
// file.
struct ErrorCase {
  int error;
  FailureKind reading, writing, readOrWrite;
};

// Each host error as a failure when opening for reading, when opening for
// writing, and when reading or writing an open file.
const ErrorCase kErrors[] = {
    {ENOTDIR, FailureKind::PathNotFound, FailureKind::PathNotFound, FailureKind::DeviceIoError},
    {ENOENT, FailureKind::FileNotFound, FailureKind::PathNotFound, FailureKind::DeviceIoError},
    {EACCES, FailureKind::AccessError, FailureKind::AccessError, FailureKind::AccessError},
    {EPERM, FailureKind::AccessError, FailureKind::AccessError, FailureKind::AccessError},
    {EISDIR, FailureKind::AccessError, FailureKind::AccessError, FailureKind::AccessError},
    {EROFS, FailureKind::PermissionDenied, FailureKind::PermissionDenied, FailureKind::PermissionDenied},
    {ETXTBSY, FailureKind::PermissionDenied, FailureKind::PermissionDenied, FailureKind::PermissionDenied},
    {EBUSY, FailureKind::PermissionDenied, FailureKind::PermissionDenied, FailureKind::PermissionDenied},
    {EMFILE, FailureKind::TooManyFiles, FailureKind::TooManyFiles, FailureKind::DeviceIoError},
    {ENFILE, FailureKind::TooManyFiles, FailureKind::TooManyFiles, FailureKind::DeviceIoError},
    {ENOSPC, FailureKind::FileNotFound, FailureKind::TooManyFiles, FailureKind::DiskFull},
    {EDQUOT, FailureKind::FileNotFound, FailureKind::TooManyFiles, FailureKind::DiskFull},
    {EIO, FailureKind::FileNotFound, FailureKind::TooManyFiles, FailureKind::DeviceIoError},
    {ENXIO, FailureKind::DeviceUnavailable, FailureKind::DeviceUnavailable, FailureKind::DeviceUnavailable},
    {ENODEV, FailureKind::DeviceUnavailable, FailureKind::DeviceUnavailable, FailureKind::DeviceUnavailable},
    {ENOMEDIUM, FailureKind::DiskNotReady, FailureKind::DiskNotReady, FailureKind::DiskNotReady},
    {ENAMETOOLONG, FailureKind::FileNotFound, FailureKind::TooManyFiles, FailureKind::DeviceIoError},
    {EINVAL, FailureKind::FileNotFound, FailureKind::TooManyFiles, FailureKind::DeviceIoError},
};

TEST(HostErrors, BecomeTheNamedFailures) {
  for (const ErrorCase& c : kErrors) {
    // Adds the errno number to a failure's output, since the expectations below read the same for
    // every row.
    SCOPED_TRACE(c.error);
    EXPECT_EQ(failureForError(c.error, HostAction::OpenForReading), c.reading);
    EXPECT_EQ(failureForError(c.error, HostAction::OpenForWriting), c.writing);
    EXPECT_EQ(failureForError(c.error, HostAction::ReadOrWrite), c.readOrWrite);
  }
}

}  // namespace
}  // namespace almanac
