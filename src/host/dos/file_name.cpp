/*
 * Checks a path as a program writes it and breaks it into upper-case 8.3 names, or says why it
 * cannot. formOf does the work in a fixed order: device, drive, forbidden bytes, root, then name
 * by name, and last the length of the full path. The public functions differ only in what they
 * keep of its outcome: the form, the kind of failure or the reason in words. No step here asks the
 * host whether anything exists.
 */
#include "host/dos/file_name.h"

#include <array>
#include <utility>

namespace almanac {
namespace {

// Counted over the full text, "C:" included: 129 characters pass, 130 do not.
constexpr std::size_t kLongestPath = 129;

/// The bytes no DOS path holds: the control bytes and * ? " + , : ; < = > [ ] |.
constexpr std::array<bool, 256> kForbidden = [] {
  std::array<bool, 256> forbidden{};
  for (int c = 0; c < 32; ++c) forbidden[static_cast<std::size_t>(c)] = true;
  for (unsigned char c : std::string_view("*?\"+,:;<=>[]|")) forbidden[c] = true;
  return forbidden;
}();

// The parameter is unsigned because a plain char above 127 may be negative and would index before
// the table. Those bytes are allowed, and upperChar leaves them as they are.
bool isForbidden(unsigned char c) { return kForbidden[c]; }

char upperChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string characterName(unsigned char c) {
  if (c < 32) return "byte " + std::to_string(c);
  return "'" + std::string(1, static_cast<char>(c)) + "'";
}

FileNameFault badName(std::string why) { return {FailureKind::BadFileName, std::move(why)}; }

/// The device a path names; a fault for a device that does not exist.
std::optional<FileNameFault> deviceNamed(std::string_view path, Device& device) {
  device = Device::None;
  // A device needs four characters and a colon; what follows the colon is ignored. Any other
  // four-character head is no device, and formOf then refuses its colon as a forbidden byte.
  if (path.size() < 5 || path[4] != ':') return std::nullopt;
  std::string head = upperCase(path.substr(0, 4));
  if (head == "SCRN" || head == "CONS") device = Device::Screen;
  if (head == "KYBD") device = Device::Keyboard;
  if (head == "COM1" || head == "COM2" || head == "LPT1" || head == "LPT2" ||
      head == "LPT3" || head == "PIPE")
    return FileNameFault{FailureKind::DeviceUnavailable, "the device " + head + ": is not on this system"};
  return std::nullopt;
}

bool isSeparator(char c) { return c == '\\' || c == '/'; }

/// Where the name of `path` that starts at `start` ends: at the next
/// backslash or slash, or at the end.
std::size_t nameEnd(std::string_view path, std::size_t start) {
  while (start < path.size() && !isSeparator(path[start])) ++start;
  return start;
}

/// How many names `path` holds between its backslashes and slashes, empty
/// ones too.
std::size_t nameCount(std::string_view path) {
  // One more than the separators, as A\B has one separator and two names. It is an upper bound for
  // reserving, since "." and ".." add no name.
  std::size_t count = 1;
  for (char c : path) count += isSeparator(c);
  return count;
}

/// What keeps a name from its 8.3 form.
struct NameFault {
  enum Kind { None, LongBase, SecondDot, NoBase, Forbidden } kind = None;
  // Set only for LongBase, where the position of the dot is also the number of characters before
  // it.
  std::size_t dot = 0;
  unsigned char forbidden = 0;
};

/// The 8.3 form of `name` in `out`, made without a text for each part, or
/// what keeps it from one.
NameFault formOfName(std::string_view name, std::string& out) {
  std::string_view base, extension;
  std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) {
    // Without a dot, the characters after the eighth become the extension: PROGRAMNAME gives
    // PROGRAMN.AME.
    base = name.substr(0, 8);
    if (name.size() > 8) extension = name.substr(8);
  } else {
    // the dot put before the ninth character would be a second one
    if (dot > 8) return {NameFault::LongBase, dot};
    base = name.substr(0, dot);
    extension = name.substr(dot + 1);
    if (extension.find('.') != std::string_view::npos) return {NameFault::SecondDot};
  }
  if (base.empty()) return {NameFault::NoBase};
  // A long extension is cut, not refused: INDEX.HTML gives INDEX.HTM. The bytes cut off are not
  // checked. An empty extension, as in "A.", leaves no dot in the form.
  extension = extension.substr(0, 3);
  char form[12];  // 8, a dot and 3
  std::size_t length = 0;
  NameFault fault;
  auto put = [&](std::string_view part) {
    for (char c : part) {
      if (isForbidden(static_cast<unsigned char>(c))) {
        fault = {NameFault::Forbidden, 0, static_cast<unsigned char>(c)};
        return false;
      }
      form[length++] = upperChar(c);
    }
    return true;
  };
  if (put(base) && !extension.empty()) {
    form[length++] = '.';
    put(extension);
  }
  // `out` is written only on success, so after a fault it still holds what the caller had in it.
  if (fault.kind == NameFault::None) out.assign(form, length);
  return fault;
}

/// Why `name` has no 8.3 form (empty when it has one, then in `out`).
std::string dosNameFault(std::string_view name, std::string& out) {
  NameFault fault = formOfName(name, out);
  if (fault.kind == NameFault::None) return {};
  std::string quotedName = "\"" + std::string(name) + "\"";
  switch (fault.kind) {
    case NameFault::None: return {};
    case NameFault::LongBase:
      return quotedName + " has " + std::to_string(fault.dot) + " characters before its dot, more than 8";
    case NameFault::SecondDot: return quotedName + " has a second dot";
    case NameFault::NoBase: return quotedName + " has no name before its dot";
    case NameFault::Forbidden: return quotedName + " holds " + characterName(fault.forbidden);
  }
  return {};
}

std::optional<FileNameFault> formOf(std::string_view path, const std::vector<std::string>& currentDirectory,
                                    DosPath& result) {
  if (auto fault = deviceNamed(path, result.device)) return fault;
  if (result.device != Device::None) {
    result.text = upperCase(path.substr(0, 5));
    return std::nullopt;
  }
  // The drive must go before the check for forbidden bytes, because its colon is one of them.
  // "C:OUT" without a separator stays relative to the current directory.
  if (path.size() >= 2 && path[1] == ':') {
    char drive = upperChar(path[0]);
    if (drive < 'A' || drive > 'Z') return badName(characterName(static_cast<unsigned char>(path[0])) + " is no drive letter");
    if (drive != 'C') return FileNameFault{FailureKind::DeviceUnavailable, std::string("there is no drive ") + drive + ":"};
    path.remove_prefix(2);
  }
  for (char c : path)
    if (isForbidden(static_cast<unsigned char>(c)))
      return badName(characterName(static_cast<unsigned char>(c)) + " is not allowed in a path");

  result.fromRoot = !path.empty() && (path[0] == '\\' || path[0] == '/');
  if (result.fromRoot) path.remove_prefix(1);

  // The full path is the current directory's first `kept` names, then the
  // path's own.
  std::size_t kept = result.fromRoot ? 0 : currentDirectory.size();
  result.names.reserve(nameCount(path));
  // The loop also runs with `start` at the very end, so an empty path or a trailing separator
  // yields an empty name, which is refused for having no base.
  for (std::size_t start = 0, end; start <= path.size(); start = end + 1) {
    end = nameEnd(path, start);
    std::string_view name = path.substr(start, end - start);
    if (name == ".") continue;
    if (name == "..") {
      // A step up first cancels a name of the path itself, without asking whether that directory
      // exists: A\..\B is just B. From the root, further steps up have no effect.
      if (!result.names.empty()) {
        result.names.pop_back();
      } else {
        if (!result.fromRoot) ++result.parentSteps;
        if (kept > 0) --kept;
      }
      continue;
    }
    std::string dosName;
    std::string why = dosNameFault(name, dosName);
    if (!why.empty()) return badName(why);
    result.names.push_back(std::move(dosName));
  }
  // Reached when the steps leave nothing over, as with ".." or A\.. alone.
  if (result.names.empty()) return badName("it names no file");

  result.text.reserve(kLongestPath + 1);  // the longest that passes, in one allocation
  result.text = "C:";
  for (std::size_t i = 0; i < kept; ++i) (result.text += '\\') += currentDirectory[i];
  for (const std::string& name : result.names) (result.text += '\\') += name;
  // The length depends on the current directory passed in, so the same relative path may pass from
  // one directory and fail from another.
  if (result.text.size() > kLongestPath)
    return badName(result.text + " is " + std::to_string(result.text.size()) + " characters long, more than " +
                   std::to_string(kLongestPath));
  return std::nullopt;
}

}  // namespace

std::string upperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = upperChar(c);
  return upper;
}

std::string lowerCase(std::string_view text) {
  std::string lower;
  for (char c : text) lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return lower;
}

bool dosNameForm(std::string_view name, std::string& out) { return formOfName(name, out).kind == NameFault::None; }

std::optional<FileNameFault> fileNameFault(std::string_view path, const std::vector<std::string>& currentDirectory) {
  DosPath result;
  return formOf(path, currentDirectory, result);
}

Result<DosPath> tryFileNameForm(std::string_view path, const std::vector<std::string>& currentDirectory) {
  DosPath result;
  // Only the kind of failure goes on from here; fileNameFault is the way to get the words.
  if (auto fault = formOf(path, currentDirectory, result)) return fault->kind;
  return result;
}

DosPath fileNameForm(std::string_view path, const std::vector<std::string>& currentDirectory) {
  return tryFileNameForm(path, currentDirectory).orFail();
}

}  // namespace almanac
