/*
 * Lets a run read through to another host while its writes stay in memory. Finished files are kept
 * in files_ by path text, and device output in screen_. A handle found in opens_ belongs to this
 * class; any other is passed to the host beneath, except for writing. Bytes written to a file
 * gather in its Open entry and become readable under its path only at closeFile. Room is checked
 * by needRoom before bytes are accepted and booked by takeRoom once a file is finished.
 */
#include "host/sandbox_host.h"

#include <algorithm>
#include <cerrno>

#include "host/failure.h"
#include "host/host_errors.h"
#include "host/user_names.h"

namespace almanac {
namespace {

std::int64_t blocksOf(std::uint64_t bytes, const Room& room) {
  // Rounds up to whole blocks: with blocks of 4096, 1 byte takes one, 4097 take two and 0 take
  // none.
  return static_cast<std::int64_t>((bytes + room.blockSize - 1) / room.blockSize);
}

}  // namespace

int SandboxHost::handOut(std::string path, bool writing) {
  opens_[nextHandle_] = Open{std::move(path), 0, writing, {}, {}, {}, {}};
  // Handles count downward, so each differs from those handed out before it.
  return nextHandle_--;
}

WritePlan SandboxHost::checkWritable(const DosPath& path, WriteWay way) {
  WritePlan plan = planWrite(path, way, RoomWeighing::Weighed);
  if (plan.refusal && !plan.refusal->atClose) fail(plan.refusal->kind);
  return plan;
}

WritePlan SandboxHost::planWrite(const DosPath& path, WriteWay way, RoomWeighing room) {
  WritePlan plan = host_.planWrite(path, way, room);
  auto written = files_.find(path.text);
  if (written == files_.end()) return plan;
  // Put in place by this run: a file of the running user's own.
  if (plan.refusal && plan.refusal->kind != FailureKind::PathNotFound) plan.refusal.reset();
  plan.inPlace = false;
  plan.replacing = true;
  plan.replacedBytes = written->second.size();
  return plan;
}

void SandboxHost::needRoom(const WritePlan& plan, std::uint64_t bytes, bool opening) {
  if (!plan.room || plan.inPlace) return;
  const Room& room = *plan.room;
  const Taken& taken = taken_[room.fileSystem];
  // The temporary file is one more file, beside the one it replaces.
  std::uint64_t files = static_cast<std::uint64_t>(std::max<std::int64_t>(taken.files + 1, 0));
  // The balance can be negative: replacing 10 blocks by 2 books -8, and 3 more blocks then come to
  // -5, taken as 0.
  std::uint64_t blocks = static_cast<std::uint64_t>(std::max<std::int64_t>(taken.blocks + blocksOf(bytes, room), 0));
  if (files <= room.inodes && blocks <= room.blocks) return;
  // Noted before failing, so that the figures outlive the failure.
  noRoom_ =
      NoRoom{room.directory, userName(room.user), blocks * room.blockSize, room.blocks * room.blockSize, files, room.inodes};
  // A lack of inodes matters only when a file is created. It maps to TooManyFiles, while a lack of
  // blocks maps to DiskFull.
  if (files > room.inodes && opening) fail(failureForError(ENOSPC, HostAction::OpenForWriting));
  if (blocks > room.blocks) fail(failureForError(ENOSPC, HostAction::ReadOrWrite));
  // Reached when only inodes are short and the file is already open: no failure, so no figures are
  // kept.
  noRoom_.reset();
}

void SandboxHost::takeRoom(const WritePlan& plan, std::uint64_t bytes) {
  if (!plan.room || plan.inPlace) return;
  Taken& taken = taken_[plan.room->fileSystem];
  // Replacing 9000 bytes by 5000 in blocks of 4096 books 2 - 3 = -1 block and no new file.
  taken.blocks += blocksOf(bytes, *plan.room) - (plan.replacing ? blocksOf(plan.replacedBytes, *plan.room) : 0);
  if (!plan.replacing) ++taken.files;
}

std::string SandboxHost::written(const DosPath& path) const {
  if (path.device != Device::None) return screen_;
  auto file = files_.find(path.text);
  return file == files_.end() ? "" : file->second;
}

void SandboxHost::noteFile(const DosPath& path) {
  if (path.device == Device::None) lastFile_ = path;
}

int SandboxHost::openForReading(const DosPath& path, ReadFrom from) {
  noteFile(path);
  if (path.device == Device::None && files_.count(path.text)) return handOut(path.text);
  return host_.openForReading(path, from);
}

int SandboxHost::openForWriting(const DosPath& path, Keeping) {
  noteFile(path);
  // An empty path marks a handle as the screen's; readFile and writeFile test for it.
  if (path.device != Device::None) return handOut("");
  WritePlan plan = checkWritable(path, WriteWay::Open);
  needRoom(plan, 0, true);
  int handle = handOut(path.text, true);
  Open& open = opens_[handle];
  open.target = path;
  if (plan.refusal) open.failsAtClose = plan.refusal->kind;
  open.plan = std::move(plan);
  return handle;
}

std::size_t SandboxHost::readFile(int handle, char* buffer, std::size_t size) {
  auto open = opens_.find(handle);
  if (open == opens_.end()) return host_.readFile(handle, buffer, size);
  const std::string& bytes = open->second.path.empty() ? screen_ : files_[open->second.path];
  // The file may have become shorter since it was opened, and copy throws when the position lies
  // beyond the end.
  std::size_t count = bytes.copy(buffer, size, std::min(open->second.position, bytes.size()));
  open->second.position += count;
  return count;
}

void SandboxHost::writeFile(int handle, const char* bytes, std::size_t size) {
  auto open = opens_.find(handle);
  if (open == opens_.end()) fail(FailureKind::BadFileMode);  // the host beneath opened it for reading
  if (open->second.path.empty()) return static_cast<void>(screen_.append(bytes, size));
  // The whole file so far is weighed, not just the new bytes, because nothing is booked until it
  // is closed.
  needRoom(open->second.plan, open->second.written.size() + size, false);
  open->second.written.append(bytes, size);
}

void SandboxHost::closeFile(int handle) {
  auto open = opens_.find(handle);
  if (open == opens_.end()) return host_.closeFile(handle);
  // A refusal that the plan put off until closing is raised here. The bytes are dropped, and any
  // earlier contents in files_ stay.
  if (std::optional<FailureKind> kind = open->second.failsAtClose) {
    lastFile_ = open->second.target;
    opens_.erase(open);
    fail(*kind);
  }
  if (open->second.writing) {
    takeRoom(open->second.plan, open->second.written.size());
    files_[open->second.path] = std::move(open->second.written);
  }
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
  WritePlan plan = checkWritable(target, WriteWay::Replace);
  needRoom(plan, bytes.size(), true);
  // A refusal due at closing comes after the room check, in the order that opening, writing and
  // closing would give.
  if (plan.refusal) fail(plan.refusal->kind);
  takeRoom(plan, bytes.size());
  files_[target.text] = std::string(bytes);
}

void SandboxHost::runCommand(const std::string& command) {
  // The command goes to the callback and not to the host beneath; without a callback nothing
  // happens.
  if (onCommand_) onCommand_(*this, command);
}

HostPlace SandboxHost::lookAt(const DosPath& path) {
  noteFile(path);
  HostPlace place = host_.lookAt(path);
  // A file written in this run exists as a regular file, whatever the host beneath says of that
  // name.
  if (files_.count(path.text)) place.exists = true, place.notAFile.clear();
  return place;
}

}  // namespace almanac
