// One clock for a program libfaketime is loaded into and for the programs it
// starts.
#pragma once

#include <string>

namespace almanac::e2e {

/// What the faketime wrapper does for the program it starts, under names of
/// our own: a semaphore and a shared memory through which libfaketime keeps
/// the program and its commands on one clock. They are made afresh for each
/// run and removed after it, also after a kill, which the wrapper cannot do;
/// and a file-size limit in the program does not stop them being made.
/// Without them libfaketime makes its own in each process it is loaded into,
/// and a process that execs another, or is killed, leaves them in /dev/shm.
class SharedClock {
 public:
  SharedClock();
  ~SharedClock();
  SharedClock(const SharedClock&) = delete;
  SharedClock& operator=(const SharedClock&) = delete;

  /// "/semaphore /memory", the value of FAKETIME_SHARED.
  std::string names() const { return semaphore_ + " " + memory_; }
  std::string variable() const { return "FAKETIME_SHARED=" + names(); }

 private:
  void removeAll();

  std::string semaphore_;
  std::string memory_;
};

}  // namespace almanac::e2e
