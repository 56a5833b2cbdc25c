// The named failures of a run. Every one of them is fatal: it is raised where
// it happens and reported once, by stopWithFailure.
#pragma once

#include <optional>
#include <string_view>
#include <utility>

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

/// A value, or the failure that stands in its way: what a look-up gives, so
/// that only the code where a run stops raises the failure.
template <typename T>
class Result {
 public:
  Result(T value) : value_(std::move(value)) {}
  Result(FailureKind failure) : failure_(failure) {}

  bool ok() const { return value_.has_value(); }
  const T& value() const { return *value_; }
  FailureKind failure() const { return *failure_; }
  /// The value; raises the failure when there is none.
  T orFail() && {
    if (!value_) fail(*failure_);
    return std::move(*value_);
  }

 private:
  std::optional<T> value_;
  std::optional<FailureKind> failure_;
};

}  // namespace almanac
