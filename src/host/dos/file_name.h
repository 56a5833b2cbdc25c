// The file-name form: every path a run uses is brought into it before use.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/failure.h"

namespace almanac {

enum class Device { None, Screen, Keyboard };

/// A path in file-name form on drive C:.
struct DosPath {
  Device device = Device::None;
  /// True when the path starts at the root of the drive; otherwise it is
  /// taken from the current directory, after `parentSteps` steps up.
  bool fromRoot = false;
  int parentSteps = 0;
  /// Upper-case 8.3 names, the last one the file's.
  std::vector<std::string> names;

  /// The full DOS form, "C:\OUT\070494.CLR", or the device name.
  std::string text;
};

/// Puts `path` into file-name form. `currentDirectory` is the current
/// directory of drive C: as DOS names, needed to count the full length.
/// Gives the bad-file-name or device-unavailable failure for a path that
/// has no such form.
Result<DosPath> tryFileNameForm(std::string_view path, const std::vector<std::string>& currentDirectory);

/// The same, raising the failure.
DosPath fileNameForm(std::string_view path, const std::vector<std::string>& currentDirectory);

/// Why a path has no file-name form: the failure a run raises, and the
/// reason in words for an operator.
struct FileNameFault {
  FailureKind kind;
  std::string why;
};

/// Nothing when `path` has the file-name form, else why not.
std::optional<FileNameFault> fileNameFault(std::string_view path,
                                           const std::vector<std::string>& currentDirectory);

/// The text with a to z made A to Z.
std::string upperCase(std::string_view text);
/// The text with A to Z made a to z.
std::string lowerCase(std::string_view text);

/// One name in 8.3 upper-case form: a base of up to 8 characters, an
/// extension of up to 3. Returns false for a name that has no such form.
bool dosNameForm(std::string_view name, std::string& out);

}  // namespace almanac
