// The host's error numbers as the system's named failures.
#pragma once

#include "host/failure.h"

namespace almanac {

enum class HostAction { OpenForReading, OpenForWriting, ReadOrWrite };

FailureKind failureForError(int error, HostAction action);

/// What the host refused: the action and its error number.
struct HostError {
  HostAction action;
  int number;

  FailureKind failure() const { return failureForError(number, action); }
};

}  // namespace almanac
