// The host's error numbers as the system's named failures.
#pragma once

#include "host/failure.h"

namespace almanac {

enum class HostAction { OpenForReading, OpenForWriting, ReadOrWrite };

FailureKind failureForError(int error, HostAction action);

}  // namespace almanac
