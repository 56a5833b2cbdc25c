#include "fxcomp/page_files.h"

#include "host/failure.h"

namespace almanac::fxcomp {
namespace {

DosPath dosPathOf(Host& host, std::string_view path) { return fileNameForm(path, host.currentDirectoryNames()); }

/// Runs `use` on the open file and closes it, also when `use` fails.
template <typename Use>
void withOpenFile(Host& host, int handle, Use use) {
  try {
    use();
  } catch (const Failure&) {
    host.closeFile(handle);
    throw;
  }
  host.closeFile(handle);
}

}  // namespace

std::optional<std::string> readDosFile(Host& host, std::string_view path, std::size_t largest) {
  int handle = host.openForReading(dosPathOf(host, path));
  std::string bytes;
  withOpenFile(host, handle, [&] {
    char buffer[4096];
    while (bytes.size() <= largest) {
      std::size_t count = host.readFile(handle, buffer, sizeof buffer);
      if (count == 0) break;
      bytes.append(buffer, count);
    }
  });
  if (bytes.size() > largest) return std::nullopt;
  return bytes;
}

void replaceDosFile(Host& host, std::string_view path, std::string_view bytes) {
  host.replaceWhole(dosPathOf(host, path), bytes);
}

}  // namespace almanac::fxcomp
