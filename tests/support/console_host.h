// A console with nothing but a standard output: it keeps every byte written
// there and says whether it is a terminal. Anything else fails the test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "host/terminal.h"
#include "host/failure.h"

namespace almanac::test {

class ConsoleHost : public Terminal {
 public:
  explicit ConsoleHost(bool terminal) : terminal_(terminal) {}

  /// Everything written so far, and forgets it.
  std::string takeOutput() { return std::exchange(output_, {}); }
  /// How many writes it took.
  int writes() const { return writes_; }

  bool outputIsTerminal() override { return terminal_; }
  bool inputIsTerminal() override { return terminal_; }
  void writeOutput(std::string_view bytes) override {
    output_ += bytes;
    ++writes_;
  }
  void writeError(std::string_view) override { unexpected(); }
  void waitForKey() override { unexpected(); }
  void restoreConsoleOnSignals(std::string_view bytes) override { restoreBytes_ = bytes; }
  const std::string& restoreBytes() const { return restoreBytes_; }

 private:
  [[noreturn]] static void unexpected() {
    ADD_FAILURE() << "the console asked the host for more than its standard output";
    fail(FailureKind::DeviceIoError);
  }

  bool terminal_;
  std::string output_;
  std::string restoreBytes_;
  int writes_ = 0;
};

}  // namespace almanac::test
