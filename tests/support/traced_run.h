// Programs run under strace: the system calls they make, read back from its
// log, and a fault put into one of them.
#pragma once

#include <string>
#include <vector>

#include "support/harness.h"

namespace almanac::e2e {

/// One system call of a traced run, as `strace -y` logs it.
struct SystemCall {
  int process = 0;   // its process number with strace -f, else 0
  std::string name;  // "openat"
  int ordinal = 0;   // among the calls of that name in its process, from 1
  /// The host path it works on: the path it names (a relative one taken from
  /// its directory descriptor, else the working directory), otherwise the
  /// file of its first descriptor.
  std::string object;
  std::string line;
};

/// The calls of the strace log `log` of a run whose working directory was
/// `directory`, in their order. A call in a directory is one whose object
/// is `directory` or lies below it. A call another process interrupted
/// ("<unfinished ...>") stands where it began.
std::vector<SystemCall> systemCalls(const std::string& log, const std::string& directory);
bool isBelow(const std::string& path, const std::string& directory);
/// Whether the call makes a process: the start of a program.
bool startsProgram(const SystemCall& call);

/// The environment that runs `program` under strace: `strace OPTIONS
/// PROGRAM ARGUMENTS`, for Scratch::run(*kTools.strace, ...).
Environment underStrace(Environment environment, const std::string& program, std::vector<std::string> options);

}  // namespace almanac::e2e
