/*
 * Carries out the host interface with POSIX calls on files, the terminal, the clock and the
 * environment. A DOS path is first resolved to a host directory and an entry in it; devices bypass
 * this and use the standard streams. A regular file opened for writing is really a temporary one,
 * kept in replacing_ under its handle until closeFile puts it in place or discardFile drops it.
 * Directory flushes collect in flushes_ and wait until no such file is open. Failures leave
 * through fail, so handles are closed before it is called.
 */
#include "host/posix_host.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <ctime>

#include "host/descriptors.h"
#include "host/dos/directory_listings.h"
#include "host/dos/dos_names.h"
#include "host/file_replacement.h"
#include "host/host_errors.h"
#include "host/dos/interpreter.h"
#include "host/guard/directory_lock.h"
#include "host/guard/link_rule.h"
#include "host/guard/open_without_waiting.h"
#include "host/dos/programs.h"
#include "host/guard/terminal_signals.h"
#include "host/write_plan.h"

namespace almanac {
namespace {

int deviceHandle(Device device) {
  // A duplicate is handed out so that closing the handle leaves the program's own standard stream
  // open.
  int handle = dup(device == Device::Keyboard ? STDIN_FILENO : STDOUT_FILENO);
  if (handle < 0) fail(FailureKind::DeviceUnavailable);
  return handle;
}

/// What stands at `path`, links followed, when it is not a regular file.
std::string whatIsNotAFile(const std::string& path) {
  struct stat info {};
  // A name that stat cannot reach gives the same empty answer as a regular file, so an empty
  // result does not prove that the file exists.
  if (stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return "";
  if (S_ISDIR(info.st_mode)) return "a directory";
  if (S_ISCHR(info.st_mode)) return "a character device";
  if (S_ISBLK(info.st_mode)) return "a block device";
  if (S_ISFIFO(info.st_mode)) return "a named pipe";
  return "a socket";
}

/// A device is always there and takes what is written to it.
HostPlace devicePlace(Device device) {
  HostPlace place;
  place.directoryFound = place.exists = true;
  place.hostPath = device == Device::Keyboard ? "the standard input" : "the standard output";
  return place;
}

[[noreturn]] void failWith(int error, HostAction action) { fail(failureForError(error, action)); }

/// Writes `bytes` to the device open at `handle`, and closes it.
void writeToDevice(int handle, std::string_view bytes) {
  int error = writeAll(handle, bytes.data(), bytes.size());
  // The close comes before the error is looked at, because failWith does not return and the handle
  // would stay open.
  closeHandle(handle);
  if (error) failWith(error, HostAction::ReadOrWrite);
}

/// A handle whose file the listing did not show as a regular one: fit to use,
/// or closed and its failure raised. The mode of its file.
mode_t settleOrFail(int handle, HostAction action) {
  mode_t mode = 0;
  if (int error = settleOpened(handle, &mode)) {
    close(handle);
    failWith(error, action);
  }
  return mode;
}

// Repeats until all bytes are out, since write may take only part of them. An interrupted call is
// tried again; any other failure ends the output silently.
void writeAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t count = write(descriptor, bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return;  // a console that takes nothing is not reported
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
}

}  // namespace

std::vector<std::string> PosixHost::currentDirectoryNames() {
  std::string cwd = workingDirectory();
  // The names are made again only when the working directory has changed since the last call.
  if (cwd == namedDirectory_) return directoryNames_;
  std::vector<std::string> names;
  // Starts past the leading slash: "/srv/cal" gives "srv" from position 1 and "cal" from position
  // 5, and "/" gives an empty list.
  std::size_t start = 1;
  while (start < cwd.size()) {
    std::size_t slash = cwd.find('/', start);
    std::string name = cwd.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    std::string form;
    // A name for which dosNameForm reports no DOS form is kept as the host spells it.
    names.push_back(dosNameForm(name, form) ? form : name);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  namedDirectory_ = cwd;
  directoryNames_ = names;
  return names;
}

// The file is opened under the name the directory listing holds, not the one asked for, as the two
// may be spelt differently. A directory is refused before any open is tried.
int PosixHost::openForReading(const DosPath& path, ReadFrom from) {
  if (path.device != Device::None) return deviceHandle(path.device);
  std::string directory = hostDirectoryOf(path);
  std::optional<ListedEntry> entry = findEntry(directory, path.names.back());
  if (!entry) fail(FailureKind::FileNotFound);
  if (entry->type == EntryType::Directory) fail(FailureKind::AccessError);
  int handle =
      openWithoutWaiting(AT_FDCWD, joinHost(directory, entry->name).c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (handle < 0) failWith(errno, HostAction::OpenForReading);
  // The quick way out: the listing's word is enough only when the caller accepts any kind of file.
  // ReadFrom::RegularFile is always checked on the open handle.
  if (entry->type == EntryType::File && from == ReadFrom::AnyFile) return handle;
  // What the listing showed may since have been replaced: the file opened tells.
  mode_t mode = settleOrFail(handle, HostAction::OpenForReading);
  if (from == ReadFrom::RegularFile && !S_ISREG(mode)) {
    close(handle);
    fail(FailureKind::FileNotFound);
  }
  return handle;
}

int PosixHost::openInPlace(int directory, const std::string& name) {
  int handle = openFileForWriting(directory, name);
  if (handle < 0) failWith(errno, HostAction::OpenForWriting);
  settleOrFail(handle, HostAction::OpenForWriting);
  return handle;
}

// Hands back the handle of a temporary file, so the old contents stay under the name until
// closeFile. A target to be written in place gets a handle without an entry in replacing_, and its
// bytes land at once.
int PosixHost::openForWriting(const DosPath& path, Keeping keeping) {
  if (path.device != Device::None) return deviceHandle(path.device);
  PlannedWrite planned = planWriting(path, WriteWay::Open, false);
  if (const std::optional<WriteRefusal>& refusal = planned.plan.refusal)
    if (!refusal->atClose) fail(refusal->kind);  // the sticky bit is met at the rename
  LinkedName& place = *planned.place;
  if (planned.plan.inPlace) return openInPlace(place.directory.fd(), place.name);
  FileReplacement replacement(planned.directory, std::move(place.directory), place.name);
  if (std::optional<HostError> error = replacement.begin(place.found ? &*place.found : nullptr))
    fail(error->failure());
  // The handle is read before the replacement moves into the map, where it serves as the key by
  // which closeFile and discardFile find it.
  int handle = replacement.handle();
  replacing_.emplace(handle, Replacing{std::move(replacement), place.followed, keeping});
  return handle;
}

// May return fewer bytes than asked for, and 0 at the end of the file. Only an interrupted read is
// repeated.
std::size_t PosixHost::readFile(int handle, char* buffer, std::size_t size) {
  while (true) {
    ssize_t count = read(handle, buffer, size);
    if (count >= 0) return static_cast<std::size_t>(count);
    if (errno != EINTR) failWith(errno, HostAction::ReadOrWrite);
  }
}

void PosixHost::writeFile(int handle, const char* bytes, std::size_t size) {
  if (int error = writeAll(handle, bytes, size)) failWith(error, HostAction::ReadOrWrite);
}

void PosixHost::closeFile(int handle) {
  auto open = replacing_.find(handle);
  // Handles without an entry are those opened for reading, devices and files written in place; for
  // them closing is all there is to do.
  if (open == replacing_.end()) {
    if (int error = closeHandle(handle)) failWith(error, HostAction::ReadOrWrite);
    return;
  }
  Replacing replacing = std::move(open->second);
  // The entry goes before the file is put in place, so a failure leaves no stale handle behind,
  // and flushDirectoriesWhenDone counts only the other files still open.
  replacing_.erase(open);
  std::optional<HostError> error = replacing.keeping == Keeping::Kept ? replacing.replacement.putInPlace(flushes_)
                                                                      : replacing.replacement.putInPlaceUnflushed();
  // The listing noted the names in the directory of the link, not of its file.
  if (replacing.throughLink) forgetListings();
  if (error) fail(error->failure());
  flushDirectoriesWhenDone();
}

void PosixHost::flushDirectoriesWhenDone() {
  // With two files open, closing the first returns here and closing the second flushes the
  // directories of both.
  if (!replacing_.empty()) return;
  if (std::optional<HostError> error = flushes_.flush()) fail(error->failure());
}

void PosixHost::discardFile(int handle) {
  // Erasing the entry destroys its FileReplacement along with the unfinished write; closeHandle is
  // called only for a handle that had no entry.
  if (replacing_.erase(handle) == 0) closeHandle(handle);
}

void PosixHost::replaceWhole(const DosPath& target, std::string_view bytes) {
  // A device is written to, it cannot be replaced.
  if (target.device != Device::None) return writeToDevice(deviceHandle(target.device), bytes);
  PlannedWrite planned = planWriting(target, WriteWay::Replace, false);
  // A refusal marked atClose is let through, as in openForWriting, and left for putInPlace to
  // meet.
  if (const std::optional<WriteRefusal>& refusal = planned.plan.refusal)
    if (!refusal->atClose) fail(refusal->kind);
  if (planned.plan.inPlace) return writeToDevice(openInPlace(planned.place->directory.fd(), planned.place->name), bytes);
  const std::optional<struct stat>& found = planned.place->found;
  // Only a regular file is passed on as the one being replaced; for a free name or another kind of
  // entry the pointer is null.
  const struct stat* replaced = found && S_ISREG(found->st_mode) ? &*found : nullptr;
  FileReplacement replacement(planned.directory, std::move(planned.place->directory), planned.place->name);
  // A failure leaves no temporary file behind: each step removes it.
  if (std::optional<HostError> error = replacement.writeBeside(bytes, replaced)) fail(error->failure());
  if (std::optional<HostError> error = replacement.putInPlace(flushes_)) fail(error->failure());
  flushDirectoriesWhenDone();
}

void PosixHost::runCommand(const std::string& command) {
  // COMSPEC counts as set even when it is empty. lookUpProgram makes the same test, so its answer
  // matches the interpreter used here.
  if (const char* comspec = std::getenv("COMSPEC")) {
    runInterpreterProgram(comspec, command);
  } else {
    interpretCommand(command, [this](std::string_view bytes) { writeOutput(bytes); });
  }
}

HostPlace PosixHost::lookAt(const DosPath& path) {
  if (path.device != Device::None) return devicePlace(path.device);
  HostPlace place;
  // The host path is filled in even when the directory is not found, so the caller can still name
  // the place; exists can become true only once the directory is found.
  place.hostPath = describeHostPath(path);
  if (std::optional<std::string> directory = findHostDirectory(path)) {
    place.directoryFound = true;
    std::optional<std::string> entry = matchingEntry(*directory, path.names.back());
    place.exists = entry.has_value();
    if (entry) place.notAFile = whatIsNotAFile(joinHost(*directory, *entry));
  }
  return place;
}

WritePlan PosixHost::planWrite(const DosPath& path, WriteWay way, RoomWeighing room) {
  if (path.device != Device::None) {
    WritePlan plan;
    // Writing to a device needs no temporary file and is never refused by the plan.
    plan.inPlace = true;
    return plan;
  }
  return planWriting(path, way, room == RoomWeighing::Weighed).plan;
}

std::vector<std::string> PosixHost::filesBeside(const DosPath& path) {
  std::vector<std::string> names;
  std::optional<std::string> directory = findHostDirectory(path);
  if (!directory) return names;
  for (const ListedEntry& entry : entriesMatchingPattern(*directory, "*.*"))
    if (isRegularFile(joinHost(*directory, entry.name))) names.push_back(entry.dosForm());
  return names;
}

ProgramLookup PosixHost::lookUpProgram(const std::string& commandWord) {
  if (std::getenv("COMSPEC")) return ProgramLookup::UpToInterpreter;
  return findProgram(commandWord) ? ProgramLookup::Found : ProgramLookup::NotFound;
}

std::string PosixHost::programSearchPath() {
  const char* path = std::getenv("PATH");
  // An unset PATH and an empty one give the same answer.
  return path ? path : "";
}

bool PosixHost::canLockWorkingDirectory() { return workingDirectoryLockable(); }

std::vector<std::string> PosixHost::removeLeftTemporaries(const DosPath& path) {
  std::vector<std::string> removed;
  if (path.device != Device::None) return removed;
  std::optional<std::string> directory = findHostDirectory(path);
  if (!directory) return removed;
  OpenDirectory opened(*directory);
  if (opened.fd() == -1) return removed;
  // The qualified name is needed: inside this method the plain one would find the member itself.
  // Each removed name is also taken out of the noted listing, which would otherwise still show it.
  for (const std::string& name : almanac::removeLeftTemporaries(opened.fd(), "")) {
    noteEntryRemoved(*directory, name);
    removed.push_back(joinHost(*directory, name));
  }
  return removed;
}

LocalDate PosixHost::today() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The C library counts years from 1900 and months from 0: March 2024 arrives as 124 and 2. The
  // weekday is passed on as it comes, with Sunday as 0.
  return LocalDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_wday};
}

bool PosixHost::outputIsTerminal() { return isatty(STDOUT_FILENO) == 1; }
bool PosixHost::inputIsTerminal() { return isatty(STDIN_FILENO) == 1; }

// Both use the writeAll of this file, so a closed or full output raises no failure.
void PosixHost::writeOutput(std::string_view bytes) { writeAll(STDOUT_FILENO, bytes); }
void PosixHost::writeError(std::string_view bytes) { writeAll(STDERR_FILENO, bytes); }

bool PosixHost::localeIsUtf8() {
  auto namesUtf8 = [](std::string name) {
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name.find("utf-8") != std::string::npos || name.find("utf8") != std::string::npos;
  };
  // An empty name makes setlocale take the locale from the environment; a null result means that
  // it could not be set.
  if (std::setlocale(LC_CTYPE, "")) {
    bool utf8 = namesUtf8(nl_langinfo(CODESET));
    // The answer is worked out before this call, which puts character handling back to the "C"
    // locale for the rest of the run.
    std::setlocale(LC_CTYPE, "C");
    return utf8;
  }
  // A locale that is named but not installed here: its name tells.
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    // The first variable that is set decides, even when its answer is no: LC_ALL=de_DE hides a
    // LANG of en_US.UTF-8.
    if (value && *value) return namesUtf8(value);
  }
  return false;
}

void PosixHost::waitForKey() {
  termios saved{};
  // When the standard input is not a terminal there is nothing to wait for, and the method returns
  // at once.
  if (tcgetattr(STDIN_FILENO, &saved) < 0) return;
  termios raw = saved;
  // Break checking is off for the run: Ctrl-C, Ctrl-S and the like are keys too.
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG | IEXTEN));
  raw.c_iflag &= static_cast<tcflag_t>(~IXON);
  // One byte at least and no time limit: read blocks until a key arrives.
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  // The settings are noted before the mode changes and forgotten only after they are back, so a
  // signal at any moment between finds them.
  keepTerminalSettings(saved);
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  // Keys typed ahead, including those arriving within this tenth of a second, are dropped, so that
  // only a fresh key ends the wait.
  usleep(100 * 1000);
  tcflush(STDIN_FILENO, TCIFLUSH);
  char key;
  // Only an interrupted read is repeated; the end of the input also ends the wait.
  while (read(STDIN_FILENO, &key, 1) < 0 && errno == EINTR) {
  }
  // An arrow key may send three bytes, ESC, "[" and "A". One was read, and the rest must not reach
  // whoever reads next.
  tcflush(STDIN_FILENO, TCIFLUSH);
  tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  forgetTerminalSettings();
}

void PosixHost::restoreConsoleOnSignals(std::string_view bytes) { almanac::restoreConsoleOnSignals(bytes); }

Host& realHost() {
  // Built at the first call and shared by all callers, together with its open replacements and
  // pending flushes.
  static PosixHost host;
  return host;
}

}  // namespace almanac
