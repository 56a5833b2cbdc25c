#include "check/file_bytes.h"

#include "host/failure.h"

namespace almanac {

std::string fileBytes(Files& files, const std::string& path) {
  std::string bytes;
  try {
    int handle = files.openForReading(fileNameForm(path, files.currentDirectoryNames()));
    char buffer[4096];
    while (std::size_t count = files.readFile(handle, buffer, sizeof buffer)) bytes.append(buffer, count);
    files.closeFile(handle);
  } catch (const Failure&) {
    return {};
  }
  return bytes.substr(0, bytes.find('\x1A'));
}

std::size_t loneCarriageReturns(std::string_view bytes) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i)
    if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) ++count;
  return count;
}

bool hasLoneLineFeed(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i)
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) return true;
  return false;
}

}  // namespace almanac
