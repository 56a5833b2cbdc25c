// The named failures of a run. Every one of them is fatal: it is raised where
// it happens and reported once, by stopWithFailure.
#pragma once

#include <string_view>

namespace almanac {

enum class FailureKind {
  IllegalCall = 5,
  Overflow = 6,
  OutOfMemory = 7,
  OutOfStringSpace = 14,
  BadFileNumber = 52,
  FileNotFound = 53,
  BadFileMode = 54,
  FileAlreadyOpen = 55,
  DeviceIoError = 57,
  DiskFull = 61,
  PastEndOfFile = 62,
  BadFileName = 64,
  TooManyFiles = 67,
  DeviceUnavailable = 68,
  PermissionDenied = 70,
  DiskNotReady = 71,
  DiskMediaError = 72,
  AccessError = 75,
  PathNotFound = 76,
};

/// The message of a failure, exactly as the fatal path shows it.
std::string_view failureMessage(FailureKind kind);

/// A failure on its way to stopWithFailure.
struct Failure {
  FailureKind kind;

  std::string_view message() const { return failureMessage(kind); }
};

/// Raises the failure; never returns.
[[noreturn]] void fail(FailureKind kind);

}  // namespace almanac
