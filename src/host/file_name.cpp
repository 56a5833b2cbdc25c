/*
 * Turns a path as written into its DOS form: a device, or a file on drive C: with upper-case 8.3
 * names. tryFileNameForm looks for a device first, then takes off the drive, checks the
 * characters, and only then cuts the rest into names that dosNameForm shortens one by one. It
 * hands a failure back as a value, while fileNameForm raises it.
 */
#include "host/file_name.h"

namespace almanac {
namespace {

// Measured on the finished text, "C:" included. Nine names of full 8.3 length come to 2 + 9 * 13 =
// 119 characters and pass; ten come to 132 and are refused.
constexpr std::size_t kLongestPath = 129;

// Slash and backslash are not listed, as the whole path is checked before it is split at them. The
// argument is unsigned so that bytes from 128 up do not turn negative and count as control
// characters.
bool isForbidden(unsigned char c) {
  if (c < 32) return true;
  switch (c) {
    case '*': case '?': case '"': case '+': case ',': case ':': case ';':
    case '<': case '=': case '>': case '[': case ']': case '|':
      return true;
    default:
      return false;
  }
}

char upperChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

/// The device a path names; the devices this host has not, fail.
Result<Device> deviceNamed(std::string_view path) {
  if (path.size() < 5 || path[4] != ':') return Device::None;
  std::string head = upperCase(path.substr(0, 4));
  if (head == "SCRN" || head == "CONS") return Device::Screen;
  if (head == "KYBD") return Device::Keyboard;
  if (head == "COM1" || head == "COM2" || head == "LPT1" || head == "LPT2" ||
      head == "LPT3" || head == "PIPE")
    return FailureKind::DeviceUnavailable;
  // An unknown head such as "ABCD:" is no device; tryFileNameForm then refuses its colon as a
  // forbidden character.
  return Device::None;
}

std::vector<std::string_view> splitNames(std::string_view path) {
  std::vector<std::string_view> names;
  std::size_t start = 0;
  // The loop runs one step past the end to close the last name. Doubled or trailing separators
  // give empty names, which dosNameForm refuses.
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '\\' || path[i] == '/') {
      names.push_back(path.substr(start, i - start));
      start = i + 1;
    }
  }
  return names;
}

}  // namespace

std::string upperCase(std::string_view text) {
  std::string upper;
  for (char c : text) upper += upperChar(c);
  return upper;
}

std::string lowerCase(std::string_view text) {
  std::string lower;
  for (char c : text) lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return lower;
}

// Without a dot, the ninth character starts the extension: "longfilename" becomes "LONGFILE.NAM".
// With one, "report.text" becomes "REPORT.TEX", and "A." becomes "A". Use `out` only when the
// result is true, since it is written before the characters are checked.
bool dosNameForm(std::string_view name, std::string& out) {
  std::string base, extension;
  std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) {
    base = std::string(name.substr(0, 8));
    if (name.size() > 8) extension = std::string(name.substr(8));
  } else {
    if (dot > 8) return false;  // the dot put before the ninth character would be a second one
    base = std::string(name.substr(0, dot));
    extension = std::string(name.substr(dot + 1));
    if (extension.find('.') != std::string::npos) return false;
  }
  if (base.empty()) return false;
  if (extension.size() > 3) extension.resize(3);
  out = upperCase(base);
  if (!extension.empty()) out += "." + upperCase(extension);
  for (char c : out)
    if (c != '.' && isForbidden(static_cast<unsigned char>(c))) return false;
  return true;
}

Result<DosPath> tryFileNameForm(std::string_view path, const std::vector<std::string>& currentDirectory) {
  DosPath result;
  Result<Device> device = deviceNamed(path);
  if (!device.ok()) return device.failure();
  result.device = device.value();
  if (result.device != Device::None) {
    // Whatever follows the colon is dropped: "kybd:x" gives "KYBD:".
    result.text = upperCase(path.substr(0, 5));
    return result;
  }
  if (path.size() >= 2 && path[1] == ':') {
    char drive = upperChar(path[0]);
    if (drive < 'A' || drive > 'Z') return FailureKind::BadFileName;
    if (drive != 'C') return FailureKind::DeviceUnavailable;
    path.remove_prefix(2);
  }
  for (char c : path)
    if (isForbidden(static_cast<unsigned char>(c))) return FailureKind::BadFileName;

  result.fromRoot = !path.empty() && (path[0] == '\\' || path[0] == '/');
  if (result.fromRoot) path.remove_prefix(1);

  // Two records are kept side by side: result.names and parentSteps are relative to the starting
  // directory, while `full` is the path from the root, for the text and its length. From GAMES,
  // "..\A\B" gives one parent step and the names A and B, with the text "C:\A\B".
  std::vector<std::string> full = result.fromRoot ? std::vector<std::string>{} : currentDirectory;
  for (std::string_view name : splitNames(path)) {
    if (name == ".") continue;
    if (name == "..") {
      if (!result.names.empty()) {
        // A ".." first cancels a name given in this path; only with none left does it climb above
        // the start, and from the root it does nothing.
        result.names.pop_back();
      } else if (!result.fromRoot) {
        ++result.parentSteps;
      }
      if (!full.empty()) full.pop_back();
      continue;
    }
    std::string dosName;
    if (!dosNameForm(name, dosName)) return FailureKind::BadFileName;
    result.names.push_back(dosName);
    full.push_back(dosName);
  }
  // A path that cancels itself out, such as "X\..", names no file.
  if (result.names.empty()) return FailureKind::BadFileName;

  result.text = "C:";
  for (const std::string& name : full) result.text += "\\" + name;
  if (result.text.size() > kLongestPath) return FailureKind::BadFileName;
  return result;
}

DosPath fileNameForm(std::string_view path, const std::vector<std::string>& currentDirectory) {
  return tryFileNameForm(path, currentDirectory).orFail();
}

}  // namespace almanac
