/*
 * Checks a command's length before handing Programs a copy, so an overlong one never starts.
 */
#include "textfile/command.h"

#include <string>

#include "host/failure.h"

namespace almanac {

void runCommand(Programs& programs, std::string_view command) {
  if (command.size() > kLongestCommand) fail(FailureKind::IllegalCall);
  programs.runCommand(std::string(command));
}

}  // namespace almanac
