// The host's programs: the command interpreter a run hands command texts
// to, and what it would make of a command word.
#pragma once

#include <string>

namespace almanac {

/// Whether a command word would start a program.
enum class ProgramLookup { Found, NotFound, UpToInterpreter };

class Programs {
 public:
  virtual ~Programs() = default;

  /// Runs a command text through the command interpreter and waits for it.
  virtual void runCommand(const std::string& command) = 0;
  /// What the command interpreter would make of `commandWord`: an outside
  /// interpreter (COMSPEC) decides for itself.
  virtual ProgramLookup lookUpProgram(const std::string& commandWord) = 0;
  /// Where a bare command word is looked for after the current directory:
  /// the directories of PATH, as PATH names them.
  virtual std::string programSearchPath() = 0;
};

}  // namespace almanac
