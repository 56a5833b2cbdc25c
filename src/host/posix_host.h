// The host layer on a POSIX system.
#pragma once

#include <map>

#include "host/directory_flushes.h"
#include "host/file_replacement.h"
#include "host/host.h"

namespace almanac {

class PosixHost : public Host {
 public:
  std::vector<std::string> currentDirectoryNames() override;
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
  std::vector<std::string> filesBeside(const DosPath& path) override;
  ProgramLookup lookUpProgram(const std::string& commandWord) override;
  std::string programSearchPath() override;
  bool canLockWorkingDirectory() override;
  std::vector<std::string> removeLeftTemporaries(const DosPath& path) override;
  LocalDate today() override;
  bool outputIsTerminal() override;
  bool inputIsTerminal() override;
  void writeOutput(std::string_view bytes) override;
  void writeError(std::string_view bytes) override;
  bool localeIsUtf8() override;
  void waitForKey() override;
  void restoreConsoleOnSignals(std::string_view bytes) override;

 private:
  /// Opens a file that is not a regular one (a device a link leads to, say)
  /// to be written in place, as devices are.
  int openInPlace(int directory, const std::string& name);

  /// Flushes the directories files were put in once no file is open for
  /// writing: after the last of the files written together.
  void flushDirectoriesWhenDone();

  /// The files open for writing, by the handle of their temporary file.
  struct Replacing {
    FileReplacement replacement;
    bool throughLink;
    Keeping keeping;
  };
  std::map<int, Replacing> replacing_;
  DirectoryFlushes flushes_;
  // The DOS names of the working directory, made once for each path of it.
  std::string namedDirectory_;
  std::vector<std::string> directoryNames_;
};

}  // namespace almanac
