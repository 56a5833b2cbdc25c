// The host as almanac --show sees it: files are read from the real host, the
// clock says the day asked for, the screen device is kept in memory, and
// nothing can be written, replaced or run.
#pragma once

#include <string>

#include "host/host.h"

namespace almanac {

class PreviewHost : public Host {
 public:
  PreviewHost(Host& host, const LocalDate& date) : host_(host), date_(date) {}

  /// Every byte written to the screen device.
  const std::string& screen() const { return screen_; }

  std::vector<std::string> currentDirectoryNames() override { return host_.currentDirectoryNames(); }
  int openForReading(const DosPath& path) override { return host_.openForReading(path); }
  /// Only the screen device opens; any file is refused.
  int openForWriting(const DosPath& path) override;
  std::size_t readFile(int handle, char* buffer, std::size_t size) override {
    return host_.readFile(handle, buffer, size);
  }
  void writeFile(int handle, const char* bytes, std::size_t size) override;
  void closeFile(int handle) override;
  void replaceWhole(const DosPath& target, std::string_view bytes) override;
  void runCommand(const std::string& command) override;
  HostPlace lookAt(const DosPath& path) override { return host_.lookAt(path); }
  std::vector<std::string> filesBeside(const DosPath& path) override { return host_.filesBeside(path); }
  ProgramLookup lookUpProgram(const std::string& commandWord) override { return host_.lookUpProgram(commandWord); }
  LocalDate today() override { return date_; }
  bool outputIsTerminal() override { return host_.outputIsTerminal(); }
  bool inputIsTerminal() override { return host_.inputIsTerminal(); }
  void writeOutput(std::string_view bytes) override { host_.writeOutput(bytes); }
  void writeError(std::string_view bytes) override { host_.writeError(bytes); }
  bool localeIsUtf8() override { return host_.localeIsUtf8(); }
  void waitForKey() override {}

 private:
  static constexpr int kScreenHandle = -2;  // never a host's handle

  Host& host_;
  LocalDate date_;
  std::string screen_;
};

}  // namespace almanac
