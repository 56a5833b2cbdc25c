// A host held in memory: drive C: with a few directories and files, a date
// that the test sets, commands recorded instead of run, the standard output
// captured. Files and directories are named by their full DOS form,
// "C:\WORK\OUT\070494.CLR"; the current directory is C:\WORK.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "config/configuration.h"
#include "host/host.h"
#include "host/failure.h"
#include "support/board.h"

namespace almanac::test {

/// The DOS form of a path below the current directory: "C:\WORK\" + relative.
std::string inWork(const std::string& relative);

class FakeHost : public Host {
 public:
  using CommandAction = std::function<void(const std::string& command)>;

  /// The directories C:\ and C:\WORK, no files, 4 July 1994 (a Monday), no
  /// terminal.
  FakeHost();

  void addDirectory(const std::string& path);
  void setFile(const std::string& path, std::string bytes);
  void removeFile(const std::string& path);
  /// The file's bytes; nothing when there is no such file.
  std::optional<std::string> file(const std::string& path) const;
  const std::map<std::string, std::string>& files() const { return files_; }

  void setToday(LocalDate date) { today_ = date; }
  /// Today becomes `next` once today has been asked for: a clock that
  /// passes midnight during the run.
  void setTomorrow(LocalDate next) { tomorrow_ = next; }
  void setTerminal(bool terminal) { terminal_ = terminal; }
  void setLocaleUtf8(bool utf8) { utf8_ = utf8; }
  /// A command word that lookUpProgram finds; every other is not found.
  void addProgram(const std::string& commandWord) { programs_.insert(commandWord); }

  /// planWrite tells that writing at `path` meets `refusal`; at a directory,
  /// creating a file in it too.
  void refuseWriting(const std::string& path, WriteRefusal refusal) { refusals_.insert_or_assign(path, refusal); }
  void setLockable(bool lockable) { lockable_ = lockable; }
  /// What planWrite tells is free on drive C: for the running user.
  void setRoom(Room room) { room_ = room; }

  /// Opening `path` (for reading or writing), or writing to it, raises `kind`.
  void failOnOpen(const std::string& path, FailureKind kind) { openFailures_[path] = kind; }
  void failOnWrite(const std::string& path, FailureKind kind) { writeFailures_[path] = kind; }

  /// Every command text handed over, in order. By default a command does
  /// nothing; `action` runs for each one from then on.
  const std::vector<std::string>& commands() const { return commands_; }
  void onCommand(CommandAction action) { commandAction_ = std::move(action); }

  const std::string& output() const { return output_; }
  const std::string& errorOutput() const { return errorOutput_; }
  int keyWaits() const { return keyWaits_; }
  /// The files open at this moment.
  std::size_t openFiles() const { return handles_.size(); }

  std::vector<std::string> currentDirectoryNames() override { return {"WORK"}; }
  int openForReading(const DosPath& path, ReadFrom from) override;
  int openForWriting(const DosPath& path, Keeping keeping) override;
  std::size_t readFile(int handle, char* buffer, std::size_t size) override;
  void writeFile(int handle, const char* bytes, std::size_t size) override;
  /// A file opened for writing takes its written bytes at its close, as a
  /// replacement does; until then it keeps what it held.
  void closeFile(int handle) override;
  void discardFile(int handle) override;
  void replaceWhole(const DosPath& target, std::string_view bytes) override;
  void runCommand(const std::string& command) override;
  HostPlace lookAt(const DosPath& path) override;
  WritePlan planWrite(const DosPath& path, WriteWay way, RoomWeighing room) override;
  std::vector<std::string> filesBeside(const DosPath& path) override;
  ProgramLookup lookUpProgram(const std::string& commandWord) override {
    return programs_.count(commandWord) ? ProgramLookup::Found : ProgramLookup::NotFound;
  }
  std::string programSearchPath() override { return "/usr/bin:/bin"; }
  bool canLockWorkingDirectory() override { return lockable_; }
  /// No program of the in-memory host is ever killed mid-way.
  std::vector<std::string> removeLeftTemporaries(const DosPath&) override { return {}; }
  LocalDate today() override;
  bool outputIsTerminal() override { return terminal_; }
  bool inputIsTerminal() override { return terminal_; }
  void writeOutput(std::string_view bytes) override { output_ += bytes; }
  void writeError(std::string_view bytes) override { errorOutput_ += bytes; }
  bool localeIsUtf8() override { return utf8_; }
  void waitForKey() override { ++keyWaits_; }
  void restoreConsoleOnSignals(std::string_view) override {}

 private:
  struct OpenFile {
    std::string path;
    std::size_t position = 0;
    bool writing = false;
    std::string written;
  };

  void moveFile(const std::string& from, const std::string& to);
  void checkOpen(const std::string& path) const;
  void checkDirectoryOf(const std::string& path) const;
  int handOut(const std::string& path, bool writing = false);

  std::set<std::string> directories_;
  std::map<std::string, std::string> files_;
  std::map<std::string, FailureKind> openFailures_;
  std::map<std::string, FailureKind> writeFailures_;
  std::map<std::string, WriteRefusal> refusals_;
  bool lockable_ = true;
  std::optional<Room> room_;
  std::map<int, OpenFile> handles_;
  int nextHandle_ = 5;
  LocalDate today_{1994, 7, 4, 1};
  std::optional<LocalDate> tomorrow_;
  bool terminal_ = false;
  bool utf8_ = false;
  std::set<std::string> programs_;
  std::vector<std::string> commands_;
  CommandAction commandAction_;
  std::string output_;
  std::string errorOutput_;
  int keyWaits_ = 0;
};

/// C:\WORK laid out for a run: ALMANAC.CFG of `config`, WEEKDAY.DAT holding
/// 1, JUL.DAT holding `julyFile`, YESTER.DAT holding 070394 and the empty
/// directory OUT.
void layOutRun(FakeHost& host, const Configuration& config, const std::string& julyFile);

}  // namespace almanac::test
