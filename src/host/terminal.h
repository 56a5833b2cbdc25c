// The host's console: the standard output and error, and the keyboard.
#pragma once

#include <string_view>

namespace almanac {

class Terminal {
 public:
  virtual ~Terminal() = default;

  virtual bool outputIsTerminal() = 0;
  virtual bool inputIsTerminal() = 0;
  virtual void writeOutput(std::string_view bytes) = 0;
  /// The standard error: the operator's messages, never a run's.
  virtual void writeError(std::string_view bytes) = 0;
  /// Discards keys typed ahead, reads one key unechoed, discards again.
  virtual void waitForKey() = 0;
  /// The bytes that give the console back as the program found it: written
  /// when a signal ends the program, the key wait's settings put back too.
  virtual void restoreConsoleOnSignals(std::string_view bytes) = 0;
};

}  // namespace almanac
