#include "textfile/command.h"

#include <string>

#include "host/failure.h"

namespace almanac {

void runCommand(Host& host, std::string_view command) {
  if (command.size() > kLongestCommand) fail(FailureKind::IllegalCall);
  host.runCommand(std::string(command));
}

}  // namespace almanac
