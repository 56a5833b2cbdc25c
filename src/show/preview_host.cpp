/*
 * Gathers what is written to the screen device in memory and answers other writes, replacements
 * and commands with a failure.
 */
#include "show/preview_host.h"

#include "host/failure.h"

namespace almanac {

int PreviewHost::openForWriting(const DosPath& path) {
  if (path.device != Device::Screen) fail(FailureKind::PermissionDenied);
  return kScreenHandle;
}

void PreviewHost::writeFile(int handle, const char* bytes, std::size_t size) {
  if (handle != kScreenHandle) fail(FailureKind::BadFileMode);
  screen_.append(bytes, size);
}

void PreviewHost::closeFile(int handle) {
  // The screen handle exists only in this class, so the real host must not be asked to close it.
  if (handle != kScreenHandle) host_.closeFile(handle);
}

void PreviewHost::replaceWhole(const DosPath&, std::string_view) { fail(FailureKind::PermissionDenied); }

void PreviewHost::runCommand(const std::string&) { fail(FailureKind::IllegalCall); }

}  // namespace almanac
