// Starting programs and waiting for them.
#pragma once

#include <string>
#include <vector>

namespace almanac {

/// Starts the program at host path `program` with `arguments` (the program's
/// own name not included), the process's environment and working directory,
/// and waits for it to end. Gives the host's error number when it could not
/// be started, 0 otherwise.
int runProgram(const std::string& program, const std::vector<std::string>& arguments);

/// Runs the command interpreter named by COMSPEC, a host path or a DOS
/// path, as "/C" and the command text. Raises the out-of-memory failure when
/// the host is short of memory or processes, the illegal-call failure when it
/// cannot be started for any other reason.
void runInterpreterProgram(const std::string& comspec, const std::string& command);

}  // namespace almanac
