/*
 * Carries out one DOS command line: it splits the line at blanks, does DEL itself and hands
 * anything else to a host program. findProgram brings the command word into file-name form and
 * looks in the directory it names or along the search path, where programIn tries the DOS names
 * first and the lower-case host name last. DEL picks entries by their 8.3 forms, removes them
 * through an opened directory and notes each removal, so that a kept listing stays true. Messages
 * go out through the `say` callback.
 */
#include "host/dos/interpreter.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "host/dos/directory_listings.h"
#include "host/dos/dos_names.h"
#include "host/guard/link_rule.h"
#include "host/guard/program_trust.h"
#include "host/dos/programs.h"
#include "host/failure.h"

namespace almanac {
namespace {

std::vector<std::string> words(const std::string& command) {
  std::vector<std::string> found;
  std::size_t at = 0;
  while (true) {
    at = command.find_first_not_of(' ', at);
    if (at == std::string::npos) break;
    std::size_t end = command.find(' ', at);
    // When no blank follows, `end` is npos and the count is huge; substr stops at the end of the
    // text.
    found.push_back(command.substr(at, end - at));
    if (end == std::string::npos) break;
    at = end;
  }
  return found;
}

bool isExecutableFile(const std::string& path) {
  struct stat info;
  // Directories carry execute permission too, so the test for a regular file is needed beside
  // access.
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

/// A file itself, not a symbolic link to one: DEL removes no link.
bool isFileItself(const std::string& directory, const ListedEntry& entry) {
  if (entry.type != EntryType::Unknown) return entry.type == EntryType::File;
  struct stat info;
  return lstat(joinHost(directory, entry.name).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

/// The program `dosName` in host directory `directory`, as DOS would find it
/// there, or by its lower-case host name without the extension. Only the
/// entries that begin as the name does are looked at.
std::optional<std::string> programIn(const std::string& directory, const std::string& dosName) {
  std::size_t dot = dosName.find('.');
  std::string base = dosName.substr(0, dot);
  std::string extension = dot == std::string::npos ? "" : dosName.substr(dot + 1);
  // The order decides which program wins: the name as given, then .COM, .EXE and .BAT. A match
  // that is not executable, or that trustedProgram gives nothing for, does not end the search.
  std::vector<std::string> candidates{dosName};
  if (extension.empty())
    for (const char* tried : {".COM", ".EXE", ".BAT"}) candidates.push_back(base + tried);
  // One reading serves every candidate, since they all begin with the same character.
  std::optional<Listing> near = entriesBeginningWith(directory, dosName[0]);
  for (const std::string& candidate : candidates) {
    std::optional<std::string> entry = near ? matchingEntryIn(*near, candidate) : matchingEntry(directory, candidate);
    if (!entry || !isExecutableFile(joinHost(directory, *entry))) continue;
    if (auto program = trustedProgram(joinHost(directory, *entry))) return program;
  }
  // PROG and PROG.EXE both reach a host file named prog, but PROG.TXT does not. The entries in
  // `near` include lower-case first letters, so the exact comparison below can find it.
  if (extension.empty() || extension == "EXE" || extension == "COM" || extension == "BAT") {
    // A directory that cannot be read may still hold it.
    std::string hostName = lowerCase(base);
    bool mayHold = !near || std::any_of(near->begin(), near->end(),
                                        [&](const ListedEntry& entry) { return entry.name == hostName; });
    if (mayHold && isExecutableFile(joinHost(directory, hostName))) return trustedProgram(joinHost(directory, hostName));
  }
  return std::nullopt;
}

std::vector<std::string> searchPath() {
  std::vector<std::string> directories{"."};
  const char* path = std::getenv("PATH");
  if (!path) return directories;
  std::string list = path;
  std::size_t start = 0;
  // The bound includes the end of the list so that a trailing colon still yields its empty
  // element. An empty element means the current directory: /a::/b gives ".", /a, "." and /b.
  while (start <= list.size()) {
    std::size_t colon = list.find(':', start);
    std::string directory = list.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    directories.push_back(directory.empty() ? "." : directory);
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  return directories;
}

bool namesDirectory(const std::string& word) {
  return word.find_first_of("\\/:") != std::string::npos;
}

/// Splits a DEL pattern into its directory, found on the host, and its last
/// name in upper case with its wildcards.
std::optional<std::pair<std::string, std::string>> patternParts(const std::string& pattern) {
  std::size_t cut = pattern.find_last_of("\\/");
  // Without a separator the colon of a drive is the cut: C:*.CLR splits into C: and *.CLR.
  if (cut == std::string::npos && pattern.size() >= 2 && pattern[1] == ':') cut = 1;
  std::string prefix = cut == std::string::npos ? "" : pattern.substr(0, cut + 1);
  std::string name = upperCase(cut == std::string::npos ? pattern : pattern.substr(cut + 1));
  if (name.empty()) return std::nullopt;
  // Splits a long name without a dot as the 8.3 form does, so that the pattern lines up with the
  // forms it is compared to.
  if (name.find('.') == std::string::npos && name.size() > 8) name = name.substr(0, 8) + "." + name.substr(8);
  // The "A" stands in for the last name, because the file-name form refuses both wildcards and an
  // empty name. findHostDirectory does not look it up, so no such file need exist.
  Result<DosPath> directory = tryFileNameForm(prefix + "A", {});
  if (!directory.ok()) return std::nullopt;
  std::optional<std::string> hostDirectory = findHostDirectory(directory.value());
  if (!hostDirectory) return std::nullopt;
  return std::make_pair(*hostDirectory, name);
}

void deleteFiles(const std::vector<std::string>& arguments, const ConsoleWriter& say) {
  if (arguments.empty()) return say("Required parameter missing\r\n");
  if (arguments.size() > 1) return say("Too many parameters\r\n");
  auto parts = patternParts(arguments[0]);
  bool deleted = false;
  // Removing is writing: another user's link in the directory's place is
  // not followed.
  std::optional<OpenDirectory> opened;
  if (parts) opened.emplace(parts->first);
  if (opened && opened->fd() != -1) {
    const std::string& directory = parts->first;
    for (const ListedEntry& entry : entriesMatchingPattern(directory, parts->second)) {
      // An entry that is not a plain file, or that cannot be removed, is passed over silently. The
      // message below appears only when nothing at all was deleted.
      if (!isFileItself(directory, entry) || unlinkat(opened->fd(), entry.name.c_str(), 0) != 0) continue;
      noteEntryRemoved(directory, entry.name);
      deleted = true;
    }
  }
  if (!deleted) say("File not found\r\n");
}

}  // namespace

std::optional<std::string> findProgram(const std::string& commandWord) {
  Result<DosPath> form = tryFileNameForm(commandWord, {});
  if (!form.ok() || form.value().device != Device::None) return std::nullopt;
  const DosPath& dos = form.value();
  // The word itself must be asked, not its form: .\PROG and PROG have the same names, but only the
  // second is searched for along the path.
  if (namesDirectory(commandWord)) {
    std::optional<std::string> directory = findHostDirectory(dos);
    return directory ? programIn(*directory, dos.names.back()) : std::nullopt;
  }
  for (const std::string& directory : searchPath())
    if (auto program = programIn(directory, dos.names.back())) return program;
  return std::nullopt;
}

void interpretCommand(const std::string& command, const ConsoleWriter& say) {
  std::vector<std::string> parts = words(command);
  if (parts.empty()) return;
  std::vector<std::string> arguments(parts.begin() + 1, parts.end());
  // DEL is tested before any search, so a host program called del is not reached by that word.
  if (upperCase(parts[0]) == "DEL") return deleteFiles(arguments, say);
  std::optional<std::string> program = findProgram(parts[0]);
  // A program that ends with a status other than 0 gives the same message as one that was not
  // found.
  if (!program || runProgram(*program, arguments) != 0) say("Bad command or file name\r\n");
}

}  // namespace almanac
