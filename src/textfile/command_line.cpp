/*
 * Builds the refusal and version texts and passes each to the terminal in a single write; the
 * returned status is for the caller to exit with.
 */
#include "textfile/command_line.h"

namespace almanac {

int refuseCommandLine(Terminal& terminal, std::string_view program, std::string_view why, std::string_view usage) {
  terminal.writeError(std::string(program) + ": " + std::string(why) + "\n" + std::string(usage));
  return kUsageStatus;
}

int answerVersion(Terminal& terminal, std::string_view program) {
  terminal.writeOutput(std::string(program) + " 1.02\n");
  return 0;
}

std::string quotedArgument(std::string_view argument) { return "'" + std::string(argument) + "'"; }

}  // namespace almanac
