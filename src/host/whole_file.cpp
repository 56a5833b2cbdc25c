/*
 * Reads a regular file into memory along with its identity and owner, or says in words why not.
 * The two public readers differ in how they open the file; both hand the open descriptor to one
 * shared reader and close it afterwards, whatever the outcome. Kind, size and identity are taken
 * from the descriptor, so they belong to the very file whose bytes are read.
 */
#include "host/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "host/guard/reading_for.h"

namespace almanac {
namespace {

ReadRefusal tooLarge(std::size_t largest) {
  return {false, "larger than " + std::to_string(largest) + " bytes, the most it may hold"};
}

std::variant<WholeFile, ReadRefusal> readOpenFile(int handle, std::size_t largest) {
  struct stat status {};
  if (fstat(handle, &status) < 0) return readRefusalFor(errno);
  if (S_ISDIR(status.st_mode)) return readRefusalFor(EISDIR);
  if (!S_ISREG(status.st_mode)) return ReadRefusal{false, "not a regular file"};
  if (static_cast<std::uintmax_t>(status.st_size) > largest) return tooLarge(largest);
  WholeFile file{{},
                 {static_cast<unsigned long long>(status.st_dev), static_cast<unsigned long long>(status.st_ino)},
                 static_cast<unsigned>(status.st_uid)};
  char buffer[65536];
  for (;;) {
    ssize_t count = read(handle, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return readRefusalFor(errno);
    if (count == 0) return file;
    // The bytes held never exceed the limit, so the subtraction cannot wrap: with a limit of 100
    // and 60 held, a read of 50 is refused.
    if (static_cast<std::size_t>(count) > largest - file.bytes.size()) return tooLarge(largest);  // it grew
    file.bytes.append(buffer, static_cast<std::size_t>(count));
  }
}

}  // namespace

// ENOTDIR counts as missing too: a file stands where the path needs a directory.
ReadRefusal readRefusalFor(int error) {
  std::string why = std::strerror(error);
  if (!why.empty()) why[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(why[0])));
  return {error == ENOENT || error == ENOTDIR, why};
}

std::variant<WholeFile, ReadRefusal> readWholeFile(const std::string& path, std::optional<unsigned> namedBy,
                                                   std::size_t largest) {
  // Not blocking, so that a pipe named here cannot hold the program up.
  int handle = openToReadFor(path, namedBy ? static_cast<uid_t>(*namedBy) : geteuid());
  if (handle < 0) return readRefusalFor(errno);
  std::variant<WholeFile, ReadRefusal> read = readOpenFile(handle, largest);
  close(handle);
  return read;
}

std::variant<WholeFile, ReadRefusal> readEntryItself(int directory, const std::string& name) {
  // O_NOFOLLOW makes the open fail on a link; O_NONBLOCK lets a pipe open at once, to be refused
  // by its kind.
  int handle = openat(directory, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (handle < 0) return readRefusalFor(errno);
  std::variant<WholeFile, ReadRefusal> read = readOpenFile(handle, SIZE_MAX);
  close(handle);
  return read;
}

}  // namespace almanac
