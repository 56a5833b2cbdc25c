// The layer's own command interpreter, standing in for the DOS one when
// COMSPEC is not set. It knows DEL and runs programs; no command text ever
// reaches a shell.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace almanac {

/// Writes the interpreter's own messages on the console.
using ConsoleWriter = std::function<void(std::string_view bytes)>;

void interpretCommand(const std::string& command, const ConsoleWriter& say);

/// The host path of the program a command word names, looked up as the
/// interpreter does; nothing when there is none.
std::optional<std::string> findProgram(const std::string& commandWord);

}  // namespace almanac
