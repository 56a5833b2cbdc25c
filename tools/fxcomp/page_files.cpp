#include "fxcomp/page_files.h"

#include "host/failure.h"

namespace almanac::fxcomp {
namespace {

DosPath dosPathOf(Files& files, std::string_view path) { return fileNameForm(path, files.currentDirectoryNames()); }

/// Runs `use` on the open file and closes it, also when `use` fails.
template <typename Use>
void withOpenFile(Files& files, int handle, Use use) {
  try {
    use();
  } catch (const Failure&) {
    files.closeFile(handle);
    throw;
  }
  files.closeFile(handle);
}

}  // namespace

std::optional<std::string> readDosFile(Files& files, std::string_view path, std::size_t largest) {
  // Read as far as `largest` only, a device too.
  int handle = files.openForReading(dosPathOf(files, path), ReadFrom::AnyFile);
  std::string bytes;
  withOpenFile(files, handle, [&] {
    char buffer[4096];
    while (bytes.size() <= largest) {
      std::size_t count = files.readFile(handle, buffer, sizeof buffer);
      if (count == 0) break;
      bytes.append(buffer, count);
    }
  });
  if (bytes.size() > largest) return std::nullopt;
  return bytes;
}

void replaceDosFile(Files& files, std::string_view path, std::string_view bytes) {
  files.replaceWhole(dosPathOf(files, path), bytes);
}

}  // namespace almanac::fxcomp
