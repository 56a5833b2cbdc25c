/*
 * Turns a parsed DOS path into a host path, one directory at a time. startDirectory gives the root
 * or the current directory with its steps up, findHostDirectory looks up each name but the last
 * through findEntry, and findHostPath then joins the last name, found or not. The lookups compare
 * 8.3 forms taken from the directory listings. A path that names a device has no names in it, so a
 * caller must deal with devices before it asks for a host path.
 */
#include "host/dos/dos_names.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "host/failure.h"

namespace almanac {
namespace {

/// A name as fixed-width base and extension, as DOS compares them.
std::string fixedWidth(const std::string& name, bool isPattern) {
  std::size_t dot = name.find('.');
  std::string base = name.substr(0, dot);
  std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
  auto widen = [isPattern](std::string part, std::size_t width) {
    std::size_t star = isPattern ? part.find('*') : std::string::npos;
    if (star != std::string::npos) part = part.substr(0, star) + std::string(width, '?');
    part.resize(width, ' ');
    return part;
  };
  return widen(base, 8) + widen(extension, 3);
}

bool wildcardMatches(const std::string& pattern, const std::string& dosName) {
  std::string wanted = fixedWidth(pattern, true), name = fixedWidth(dosName, false);
  // Both texts are 11 characters long, so one index serves both. A question mark also accepts a
  // padding blank: A?.TXT matches A.TXT.
  for (std::size_t i = 0; i < wanted.size(); ++i)
    if (wanted[i] != '?' && wanted[i] != name[i]) return false;
  return true;
}

bool isDirectory(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

bool isRegularFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool isDeviceNode(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0 && (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode));
}

std::string joinHost(const std::string& directory, const std::string& name) {
  return directory.empty() || directory.back() == '/' ? directory + name : directory + "/" + name;
}

std::optional<ListedEntry> findEntry(const std::string& directory, const std::string& dosName) {
  std::shared_ptr<const Listing> listing = listingOf(directory);
  if (!listing) {
    // A directory that cannot be read may still let a name be looked up.
    struct stat info;
    if (lstat(joinHost(directory, dosName).c_str(), &info) != 0) return std::nullopt;
    // lstat tells only that the name is there, so the type stays Unknown and isDirectoryEntry
    // looks again, following a link.
    return ListedEntry{dosName, EntryType::Unknown};
  }
  return findEntryIn(*listing, dosName);
}

std::optional<ListedEntry> findEntryIn(const Listing& entries, const std::string& dosName) {
  const ListedEntry* first = nullptr;
  for (const ListedEntry& entry : entries) {
    // The test of the first byte comes first because it spares most entries the making of their
    // 8.3 form.
    if (!mayFormBeginWith(entry.name, dosName[0]) || entry.dosForm() != dosName) continue;
    if (entry.name == dosName) return entry;
    // Entries come in no order, so the smallest name is carried along. With Readme.txt and
    // readme.txt both standing for README.TXT, Readme.txt wins, as R sorts before r.
    if (!first || entry.name < first->name) first = &entry;
  }
  if (!first) return std::nullopt;
  return *first;
}

namespace {

std::optional<std::string> nameOf(const std::optional<ListedEntry>& entry) {
  if (!entry) return std::nullopt;
  return entry->name;
}

}  // namespace

std::optional<std::string> matchingEntry(const std::string& directory, const std::string& dosName) {
  return nameOf(findEntry(directory, dosName));
}

std::optional<std::string> matchingEntryIn(const Listing& entries, const std::string& dosName) {
  return nameOf(findEntryIn(entries, dosName));
}

bool isDirectoryEntry(const std::string& directory, const ListedEntry& entry) {
  if (entry.type == EntryType::Unknown) return isDirectory(joinHost(directory, entry.name));
  return entry.type == EntryType::Directory;
}

// The result holds copies, so a caller may remove entries and note the removals while it walks
// through them. A directory that cannot be read gives the same empty result as one without a
// match.
std::vector<ListedEntry> entriesMatchingPattern(const std::string& directory, const std::string& pattern) {
  std::vector<ListedEntry> found;
  std::shared_ptr<const Listing> listing = listingOf(directory);
  if (!listing) return found;
  for (const ListedEntry& entry : *listing)
    if (!entry.dosForm().empty() && wildcardMatches(pattern, entry.dosForm())) found.push_back(entry);
  std::sort(found.begin(), found.end(), [](const ListedEntry& a, const ListedEntry& b) { return a.name < b.name; });
  return found;
}

std::string startDirectory(const DosPath& path) {
  if (path.fromRoot) return "/";
  std::string start = ".";
  for (int i = 0; i < path.parentSteps; ++i) start += "/..";
  return start;
}

std::optional<std::string> findHostDirectory(const DosPath& path) {
  std::string directory = startDirectory(path);
  if (path.parentSteps > 0 && !isDirectory(directory)) return std::nullopt;
  // The last name is not looked up here. Writing i + 1 instead of size() - 1 keeps the unsigned
  // count from wrapping when there are no names.
  for (std::size_t i = 0; i + 1 < path.names.size(); ++i) {
    std::optional<ListedEntry> entry = findEntry(directory, path.names[i]);
    if (!entry || !isDirectoryEntry(directory, *entry)) return std::nullopt;
    directory = joinHost(directory, entry->name);
  }
  return directory;
}

// Needs at least one name in the path. When a directory on the way is missing, `exists` is left as
// it was.
std::optional<std::string> findHostPath(const DosPath& path, bool* exists) {
  std::optional<std::string> directory = findHostDirectory(path);
  if (!directory) return std::nullopt;
  std::optional<std::string> entry = matchingEntry(*directory, path.names.back());
  if (exists) *exists = entry.has_value();
  return joinHost(*directory, entry ? *entry : path.names.back());
}

std::string hostDirectoryOf(const DosPath& path) {
  std::optional<std::string> directory = findHostDirectory(path);
  if (!directory) fail(FailureKind::PathNotFound);
  return *directory;
}

std::string hostPathOf(const DosPath& path, bool* exists) {
  std::optional<std::string> hostPath = findHostPath(path, exists);
  if (!hostPath) fail(FailureKind::PathNotFound);
  return *hostPath;
}

}  // namespace almanac

namespace almanac {

std::string describeHostPath(const DosPath& path) {
  std::string directory = startDirectory(path);
  char resolved[PATH_MAX];
  // Without steps up the working directory serves; otherwise, or when that is empty, realpath
  // resolves the start. If that fails too, the relative start stays in the report.
  std::string here = directory == "." ? workingDirectory() : "";
  if (!here.empty()) directory = here;
  else if (realpath(directory.c_str(), resolved)) directory = resolved;
  std::size_t i = 0;
  for (; i < path.names.size(); ++i) {
    std::optional<std::string> entry = matchingEntry(directory, path.names[i]);
    if (!entry) break;
    directory = joinHost(directory, *entry);
  }
  // Goes on from the name that was not found. With OUT present as out and NEW missing,
  // OUT\NEW\A.CLR under /work gives /work/out/NEW/A.CLR.
  for (; i < path.names.size(); ++i) directory = joinHost(directory, path.names[i]);
  return directory;
}

}  // namespace almanac
