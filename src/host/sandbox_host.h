// A host on which a run changes nothing: files are read from the host
// beneath, what is written stays in memory and is read back from there,
// commands go to a hook instead of being run, the clock says a given day
// and the console is kept in memory.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "host/host.h"

namespace almanac {

/// A file system that has not the room a run's files take: in bytes and in
/// files, what the run needs there up to the write that fails, and what is
/// free to the running user.
struct NoRoom {
  std::string directory;
  std::string user;
  std::uint64_t neededBytes = 0, freeBytes = 0;
  std::uint64_t neededFiles = 0, freeFiles = 0;
};

class SandboxHost : public Host {
 public:
  using CommandHook = std::function<void(SandboxHost& sandbox, const std::string& command)>;

  SandboxHost(Host& host, const LocalDate& date, CommandHook onCommand = {})
      : host_(host), date_(date), onCommand_(std::move(onCommand)) {}

  /// Every byte written to the screen device.
  const std::string& screen() const { return screen_; }
  /// What is in memory as the file `path`: the screen device's bytes for a
  /// device, the empty text for a file never written.
  std::string written(const DosPath& path) const;
  /// The file the run opened, replaced or looked at last: the one a failure
  /// of a file names.
  const std::optional<DosPath>& lastFile() const { return lastFile_; }
  /// Where a write ran out of room, when one did.
  const std::optional<NoRoom>& noRoom() const { return noRoom_; }
  /// Puts `bytes` in memory as the file `path`.
  void setFile(const DosPath& path, std::string bytes) { files_[path.text] = std::move(bytes); }

  std::vector<std::string> currentDirectoryNames() override { return host_.currentDirectoryNames(); }
  int openForReading(const DosPath& path, ReadFrom from) override;
  int openForWriting(const DosPath& path, Keeping keeping) override;
  std::size_t readFile(int handle, char* buffer, std::size_t size) override;
  void writeFile(int handle, const char* bytes, std::size_t size) override;
  void closeFile(int handle) override;
  void discardFile(int handle) override;
  void replaceWhole(const DosPath& target, std::string_view bytes) override;
  void runCommand(const std::string& command) override;
  HostPlace lookAt(const DosPath& path) override;
  WritePlan planWrite(const DosPath& path, WriteWay way, RoomWeighing room) override;
  std::vector<std::string> filesBeside(const DosPath& path) override { return host_.filesBeside(path); }
  ProgramLookup lookUpProgram(const std::string& commandWord) override { return host_.lookUpProgram(commandWord); }
  std::string programSearchPath() override { return host_.programSearchPath(); }
  bool canLockWorkingDirectory() override { return host_.canLockWorkingDirectory(); }
  /// Removes nothing: a tried run changes nothing.
  std::vector<std::string> removeLeftTemporaries(const DosPath&) override { return {}; }
  LocalDate today() override { return date_; }
  bool outputIsTerminal() override { return false; }
  bool inputIsTerminal() override { return false; }
  void writeOutput(std::string_view bytes) override { console_ += bytes; }
  void writeError(std::string_view bytes) override { console_ += bytes; }
  bool localeIsUtf8() override { return host_.localeIsUtf8(); }
  void waitForKey() override {}
  void restoreConsoleOnSignals(std::string_view) override {}

 private:
  struct Open {
    std::string path;  // empty for the screen device
    std::size_t position = 0;
    bool writing = false;
    std::string written;  // the file's bytes once it is closed
    DosPath target;       // of a file being written
    /// What putting it in place at its close raises.
    std::optional<FailureKind> failsAtClose;
    WritePlan plan;
  };

  /// What this run's files take on a file system beyond what was there.
  struct Taken {
    std::int64_t blocks = 0;
    std::int64_t files = 0;
  };

  /// A handle of this host's own, below every handle of the host beneath.
  int handOut(std::string path, bool writing = false);
  void noteFile(const DosPath& path);
  /// Raises what writing a file at `path` would raise at the opening on the
  /// host beneath; its plan, which may fail at the close.
  WritePlan checkWritable(const DosPath& path, WriteWay way);
  /// Raises the failure of a write that finds no room for the temporary
  /// file beside its name, or for `bytes` in it.
  void needRoom(const WritePlan& plan, std::uint64_t bytes, bool opening);
  /// The file of `bytes` takes its place: what it replaced is given back.
  void takeRoom(const WritePlan& plan, std::uint64_t bytes);

  Host& host_;
  LocalDate date_;
  CommandHook onCommand_;
  std::map<std::string, std::string> files_;
  std::map<int, Open> opens_;
  int nextHandle_ = -2;
  std::string screen_;
  std::string console_;
  std::optional<DosPath> lastFile_;
  std::map<std::uint64_t, Taken> taken_;
  std::optional<NoRoom> noRoom_;
};

}  // namespace almanac
