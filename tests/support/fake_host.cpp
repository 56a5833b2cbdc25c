/*
 * Models a DOS drive in maps keyed by full path, so that a run can be tested without touching a
 * disk. Opening hands out a numbered handle; reads take their bytes from the stored file, while
 * writes gather in the handle and reach the file map at closeFile. Failures planted by a test are
 * raised by the open and write calls, whereas refusals are merely reported by planWrite.
 */
#include "support/fake_host.h"

#include <algorithm>
#include <utility>

namespace almanac::test {
namespace {

// C:\WORK\OUT gives C:\WORK, and C:\WORK gives "C:", which is why the root is stored without a
// backslash. A path with no backslash is its own directory.
std::string directoryOf(const std::string& path) { return path.substr(0, path.rfind('\\')); }

}  // namespace

std::string inWork(const std::string& relative) { return "C:\\WORK\\" + relative; }

FakeHost::FakeHost() : directories_{"C:", "C:\\WORK"} {}

void FakeHost::addDirectory(const std::string& path) { directories_.insert(path); }
void FakeHost::setFile(const std::string& path, std::string bytes) { files_[path] = std::move(bytes); }
void FakeHost::removeFile(const std::string& path) { files_.erase(path); }

std::optional<std::string> FakeHost::file(const std::string& path) const {
  auto found = files_.find(path);
  if (found == files_.end()) return std::nullopt;
  return found->second;
}

// A planted failure is looked up before the directory and the file, so it is raised even for a
// path that does not exist.
void FakeHost::checkOpen(const std::string& path) const {
  auto failure = openFailures_.find(path);
  if (failure != openFailures_.end()) fail(failure->second);
}

void FakeHost::checkDirectoryOf(const std::string& path) const {
  if (!directories_.count(directoryOf(path))) fail(FailureKind::PathNotFound);
  if (directories_.count(path)) fail(FailureKind::AccessError);  // a directory used as a file
}

// Numbers start at 5 and are not reused, so reading, writing or closing through a closed handle
// throws from the map lookup instead of reaching another file.
int FakeHost::handOut(const std::string& path, bool writing) {
  handles_[nextHandle_] = OpenFile{path, 0, writing, {}};
  return nextHandle_++;
}

int FakeHost::openForReading(const DosPath& path, ReadFrom) {
  if (path.device != Device::None) fail(FailureKind::DeviceUnavailable);
  checkOpen(path.text);
  checkDirectoryOf(path.text);
  if (!files_.count(path.text)) fail(FailureKind::FileNotFound);
  return handOut(path.text);
}

// The file map is left alone here: a new file does not exist, and an old one keeps its bytes,
// until the close.
int FakeHost::openForWriting(const DosPath& path, Keeping) {
  if (path.device != Device::None) fail(FailureKind::DeviceUnavailable);
  checkOpen(path.text);
  checkDirectoryOf(path.text);
  return handOut(path.text, true);
}

std::size_t FakeHost::readFile(int handle, char* buffer, std::size_t size) {
  OpenFile& open = handles_.at(handle);
  const std::string& bytes = files_.at(open.path);
  // string::copy throws when the position lies past the end, which can happen if a test shortens
  // the file while it is open; the min turns that into a read of 0 bytes. A 10-byte file read 8 at
  // a time gives 8, 2, then 0.
  std::size_t count = bytes.copy(buffer, size, std::min(open.position, bytes.size()));
  open.position += count;
  return count;
}

void FakeHost::writeFile(int handle, const char* bytes, std::size_t size) {
  OpenFile& open = handles_.at(handle);
  auto failure = writeFailures_.find(open.path);
  if (failure != writeFailures_.end()) fail(failure->second);
  open.written.append(bytes, size);
}

void FakeHost::closeFile(int handle) {
  OpenFile open = std::move(handles_.at(handle));
  // The handle goes before the directory check, so a close that fails still leaves no file open.
  handles_.erase(handle);
  if (!open.writing) return;
  checkDirectoryOf(open.path);
  files_[open.path] = std::move(open.written);
}

void FakeHost::discardFile(int handle) { handles_.erase(handle); }

namespace {

/// The temporary file of this model: "YESTER.$$$" for "YESTER.DAT".
std::string temporaryName(const std::string& dosName) { return dosName.substr(0, dosName.find('.')) + ".$$$"; }

}  // namespace

// With 5 July set as tomorrow, the first call gives 4 July and later ones 5 July; the exchange
// empties tomorrow_, so the date moves on once.
LocalDate FakeHost::today() {
  LocalDate asked = today_;
  if (tomorrow_) today_ = *std::exchange(tomorrow_, std::nullopt);
  return asked;
}

// The bytes go to a temporary beside the target and take its name after a complete write, so a
// failed write leaves the old contents. Opening and writing use the temporary's path: to make them
// fail, plant the failure on C:\WORK\YESTER.$$$, not on YESTER.DAT.
void FakeHost::replaceWhole(const DosPath& target, std::string_view bytes) {
  if (target.device != Device::None) return writeOutput(bytes);
  DosPath temporary = target;
  temporary.text = directoryOf(target.text) + "\\" + temporaryName(target.names.back());
  int handle = openForWriting(temporary, Keeping::Kept);
  try {
    writeFile(handle, bytes.data(), bytes.size());
  } catch (const Failure&) {
    discardFile(handle);  // as the host removes it
    throw;
  }
  closeFile(handle);
  moveFile(temporary.text, target.text);
}

void FakeHost::moveFile(const std::string& from, const std::string& to) {
  // Checked before anything is moved, so a failure here leaves the source file as it was.
  checkDirectoryOf(to);
  std::string bytes = std::move(files_.at(from));
  files_.erase(from);
  files_[to] = std::move(bytes);
}

void FakeHost::runCommand(const std::string& command) {
  // Recorded before the action runs, so the action finds its own command in commands().
  commands_.push_back(command);
  if (commandAction_) commandAction_(command);
}

HostPlace FakeHost::lookAt(const DosPath& path) {
  HostPlace place;
  place.hostPath = path.text;
  if (path.device != Device::None) {  // as on the real host, a device is there
    place.directoryFound = place.exists = true;
    return place;
  }
  place.directoryFound = directories_.count(directoryOf(path.text)) > 0;
  place.exists = files_.count(path.text) > 0 || directories_.count(path.text) > 0;
  return place;
}

// Answers in a plan where opening would raise. A missing directory comes first, then a refusal
// planted on the directory, then one on the file; byDirectory marks the first two. A device is
// written in place and meets no refusal.
WritePlan FakeHost::planWrite(const DosPath& path, WriteWay, RoomWeighing room) {
  WritePlan plan;
  plan.hostPath = path.text;
  if (room == RoomWeighing::Weighed) plan.room = room_;
  if (path.device != Device::None) return plan.inPlace = true, plan;
  if (auto file = files_.find(path.text); file != files_.end()) {
    plan.replacing = true;
    plan.replacedBytes = file->second.size();
  }
  if (!directories_.count(directoryOf(path.text))) {
    plan.refusal = WriteRefusal{FailureKind::PathNotFound, path.text, "", ""};
    plan.byDirectory = true;
  } else if (auto directory = refusals_.find(directoryOf(path.text)); directory != refusals_.end()) {
    plan.refusal = directory->second;
    plan.byDirectory = true;
  } else if (auto file = refusals_.find(path.text); file != refusals_.end()) {
    plan.refusal = file->second;
  }
  return plan;
}

std::vector<std::string> FakeHost::filesBeside(const DosPath& path) {
  std::vector<std::string> names;
  std::string directory = directoryOf(path.text);
  for (const auto& [name, bytes] : files_)
    if (directoryOf(name) == directory) names.push_back(name.substr(directory.size() + 1));
  return names;
}

void layOutRun(FakeHost& host, const Configuration& config, const std::string& julyFile) {
  for (const auto& [name, bytes] : boardFiles(configurationFile(config), julyFile)) host.setFile(inWork(name), bytes);
  host.setFile(inWork("WEEKDAY.DAT"), "1\r\n");
  host.addDirectory(inWork(kOutputDirectory));
}

}  // namespace almanac::test
