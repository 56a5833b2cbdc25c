// A host on which a run changes nothing: files are read from the host
// beneath, what is written stays in memory and is read back from there,
// commands go to a hook instead of being run, the clock says a given day
// and the console is kept in memory.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "host/host.h"

namespace almanac {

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
  /// Puts `bytes` in memory as the file `path`.
  void setFile(const DosPath& path, std::string bytes) { files_[path.text] = std::move(bytes); }

  std::vector<std::string> currentDirectoryNames() override { return host_.currentDirectoryNames(); }
  int openForReading(const DosPath& path) override;
  int openForWriting(const DosPath& path, Keeping keeping) override;
  std::size_t readFile(int handle, char* buffer, std::size_t size) override;
  void writeFile(int handle, const char* bytes, std::size_t size) override;
  void closeFile(int handle) override;
  void discardFile(int handle) override;
  void replaceWhole(const DosPath& target, std::string_view bytes) override;
  void runCommand(const std::string& command) override;
  HostPlace lookAt(const DosPath& path) override;
  std::vector<std::string> filesBeside(const DosPath& path) override { return host_.filesBeside(path); }
  ProgramLookup lookUpProgram(const std::string& commandWord) override { return host_.lookUpProgram(commandWord); }
  bool canLockWorkingDirectory() override { return host_.canLockWorkingDirectory(); }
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
  };

  /// A handle of this host's own, below every handle of the host beneath.
  int handOut(std::string path, bool writing = false);
  void noteFile(const DosPath& path);
  /// Raises what opening a file at `path` for writing would raise on the
  /// host beneath; gives what putting it in place at its close would.
  std::optional<FailureKind> checkWritable(const DosPath& path);

  Host& host_;
  LocalDate date_;
  CommandHook onCommand_;
  std::map<std::string, std::string> files_;
  std::map<int, Open> opens_;
  int nextHandle_ = -2;
  std::string screen_;
  std::string console_;
  std::optional<DosPath> lastFile_;
};

}  // namespace almanac
