// The layer's own command interpreter, standing in for the DOS one when
// COMSPEC is not set. It knows DEL and runs programs; no command text ever
// reaches a shell.
#pragma once

#include <optional>
#include <string>

namespace almanac {

void interpretCommand(const std::string& command);

/// The host path of the program a command word names, looked up as the
/// interpreter does; nothing when there is none.
std::optional<std::string> findProgram(const std::string& commandWord);

}  // namespace almanac
