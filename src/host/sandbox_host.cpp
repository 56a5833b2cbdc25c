#include "host/sandbox_host.h"

#include <algorithm>

#include "host/failure.h"

namespace almanac {

int SandboxHost::handOut(std::string path, bool writing) {
  opens_[nextHandle_] = Open{std::move(path), 0, writing, {}, {}, {}};
  return nextHandle_--;
}

std::optional<FailureKind> SandboxHost::checkWritable(const DosPath& path) {
  if (files_.count(path.text)) return std::nullopt;  // put in place by this run
  HostPlace place = host_.lookAt(path);
  if (!place.directoryFound) fail(FailureKind::PathNotFound);
  if (!place.writeRefused) return std::nullopt;
  if (!place.writeRefused->atClose) fail(place.writeRefused->kind);
  return place.writeRefused->kind;
}

std::string SandboxHost::written(const DosPath& path) const {
  if (path.device != Device::None) return screen_;
  auto file = files_.find(path.text);
  return file == files_.end() ? "" : file->second;
}

void SandboxHost::noteFile(const DosPath& path) {
  if (path.device == Device::None) lastFile_ = path;
}

int SandboxHost::openForReading(const DosPath& path) {
  noteFile(path);
  if (path.device == Device::None && files_.count(path.text)) return handOut(path.text);
  return host_.openForReading(path);
}

int SandboxHost::openForWriting(const DosPath& path, Keeping) {
  noteFile(path);
  if (path.device != Device::None) return handOut("");
  std::optional<FailureKind> atClose = checkWritable(path);
  int handle = handOut(path.text, true);
  opens_[handle].target = path;
  opens_[handle].failsAtClose = atClose;
  return handle;
}

std::size_t SandboxHost::readFile(int handle, char* buffer, std::size_t size) {
  auto open = opens_.find(handle);
  if (open == opens_.end()) return host_.readFile(handle, buffer, size);
  const std::string& bytes = open->second.path.empty() ? screen_ : files_[open->second.path];
  std::size_t count = bytes.copy(buffer, size, std::min(open->second.position, bytes.size()));
  open->second.position += count;
  return count;
}

void SandboxHost::writeFile(int handle, const char* bytes, std::size_t size) {
  auto open = opens_.find(handle);
  if (open == opens_.end()) fail(FailureKind::BadFileMode);  // the host beneath opened it for reading
  (open->second.path.empty() ? screen_ : open->second.written).append(bytes, size);
}

void SandboxHost::closeFile(int handle) {
  auto open = opens_.find(handle);
  if (open == opens_.end()) return host_.closeFile(handle);
  if (std::optional<FailureKind> kind = open->second.failsAtClose) {
    lastFile_ = open->second.target;
    opens_.erase(open);
    fail(*kind);
  }
  if (open->second.writing) files_[open->second.path] = std::move(open->second.written);
  opens_.erase(open);
}

void SandboxHost::discardFile(int handle) {
  if (opens_.erase(handle) == 0) host_.discardFile(handle);
}

void SandboxHost::replaceWhole(const DosPath& target, std::string_view bytes) {
  noteFile(target);
  if (target.device != Device::None) {
    screen_ += bytes;
    return;
  }
  if (std::optional<FailureKind> kind = checkWritable(target)) fail(*kind);
  files_[target.text] = std::string(bytes);
}

void SandboxHost::runCommand(const std::string& command) {
  if (onCommand_) onCommand_(*this, command);
}

HostPlace SandboxHost::lookAt(const DosPath& path) {
  noteFile(path);
  HostPlace place = host_.lookAt(path);
  if (files_.count(path.text)) place.exists = true;
  return place;
}

}  // namespace almanac
