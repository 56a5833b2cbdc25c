// How every program refuses a command line it does not understand, and how
// it tells its version.
#pragma once

#include <string>
#include <string_view>

#include "host/terminal.h"

namespace almanac {

/// The exit status of a program whose command line is refused.
inline constexpr int kUsageStatus = 2;

/// Writes "PROGRAM: WHY", a line end and the usage text to the standard
/// error, and gives the status to exit with.
int refuseCommandLine(Terminal& terminal, std::string_view program, std::string_view why, std::string_view usage);

/// Writes "PROGRAM VERSION" and a line end to the standard output, and gives
/// the status to exit with: the answer to --version.
int answerVersion(Terminal& terminal, std::string_view program);

/// An argument as the refusal names it: between single quotes.
std::string quotedArgument(std::string_view argument);

}  // namespace almanac
