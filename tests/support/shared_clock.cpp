#include "support/shared_clock.h"

#include <fcntl.h>
#include <semaphore.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <stdexcept>

namespace almanac::e2e {

SharedClock::SharedClock() {
  static std::atomic<unsigned> made{0};
  std::string id = std::to_string(getpid()) + "_" + std::to_string(made++);
  semaphore_ = "/almanac_test_sem_" + id;
  memory_ = "/almanac_test_shm_" + id;
  removeAll();  // left by an ended process with our process number
  sem_t* semaphore = sem_open(semaphore_.c_str(), O_CREAT | O_EXCL, 0600, 1);
  if (semaphore == SEM_FAILED) throw std::runtime_error("sem_open failed");
  sem_close(semaphore);
  int memory = shm_open(memory_.c_str(), O_CREAT | O_EXCL | O_RDWR, 0600);
  if (memory < 0 || ftruncate(memory, sizeof(std::uint64_t)) < 0) throw std::runtime_error("shm_open failed");
  // A program started as root may go on as the board's user, and the
  // programs it starts then keep the same clock only if that user can
  // reach it too.
  fchmod(memory, 0666);
  close(memory);
  chmod(("/dev/shm/sem." + semaphore_.substr(1)).c_str(), 0666);
}

SharedClock::~SharedClock() { removeAll(); }

void SharedClock::removeAll() {
  sem_unlink(semaphore_.c_str());
  shm_unlink(memory_.c_str());
}

}  // namespace almanac::e2e
