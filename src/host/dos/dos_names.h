// Finding DOS names on the host: a host directory entry matches a DOS name
// when its own name, put in 8.3 upper-case form, equals it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/dos/directory_listings.h"
#include "host/dos/file_name.h"

namespace almanac {

/// The entry of host directory `directory` that matches `dosName`: the one
/// whose name is byte-equal to it, else the first in byte order.
std::optional<ListedEntry> findEntry(const std::string& directory, const std::string& dosName);
/// The same among `entries`, some of a directory's.
std::optional<ListedEntry> findEntryIn(const Listing& entries, const std::string& dosName);
/// The name of that entry.
std::optional<std::string> matchingEntry(const std::string& directory, const std::string& dosName);
std::optional<std::string> matchingEntryIn(const Listing& entries, const std::string& dosName);

/// Whether `entry` of host directory `directory` is a directory, a symbolic
/// link followed.
bool isDirectoryEntry(const std::string& directory, const ListedEntry& entry);

/// Every entry of `directory` whose 8.3 form is matched by `pattern`, with
/// the DOS wildcards * and ? in it, in byte order of their names.
std::vector<ListedEntry> entriesMatchingPattern(const std::string& directory, const std::string& pattern);

/// Whether the host path names a regular file, or a link to one.
bool isRegularFile(const std::string& path);
/// Whether the host path names a device itself, not a link to one.
bool isDeviceNode(const std::string& path);

/// `name` in host directory `directory`.
std::string joinHost(const std::string& directory, const std::string& name);

/// The host directory that `path` starts from: "/" or the current directory
/// with its steps up.
std::string startDirectory(const DosPath& path);

/// The host directory holding the last name of `path`, each directory on the
/// way found by its DOS name; nothing when one of them is missing.
std::optional<std::string> findHostDirectory(const DosPath& path);

/// The host path of `path`: its last name found in its directory, or, when
/// nothing there matches, the DOS form of the name. `exists` tells which.
/// Nothing when a directory on the way is missing.
std::optional<std::string> findHostPath(const DosPath& path, bool* exists = nullptr);

/// The same two, raising the path-not-found failure.
std::string hostDirectoryOf(const DosPath& path);
std::string hostPathOf(const DosPath& path, bool* exists = nullptr);

}  // namespace almanac

namespace almanac {

/// The host path that `path` resolves to as far as it exists, the rest in
/// DOS form: for reports that name a file the run cannot find.
std::string describeHostPath(const DosPath& path);

}  // namespace almanac
