/*
 * Replaces month files in a host directory so that a failed write changes none of them.
 * replaceFiles() works in stages: it looks for devices, reads what is there now, writes copies and
 * new files under temporary names, and only then puts them in place, copies first. The other
 * methods look up entries as the program would match them and clear temporaries left behind.
 */
#include "almanac-import/host_files.h"

#include <algorithm>
#include <memory>
#include <system_error>

#include "host/dos/directory_listings.h"
#include "host/dos/dos_names.h"
#include "host/file_replacement.h"
#include "host/guard/held_signals.h"
#include "host/guard/link_rule.h"

namespace almanac::importer {

std::optional<std::string> OutputDirectory::existingFile(const std::string& dosName) const {
  // The match may differ in case from the DOS name, so the path is built from the entry's own
  // spelling.
  std::optional<std::string> entry = matchingEntry(path_, dosName);
  if (!entry) return std::nullopt;
  return joinHost(path_, *entry);
}

std::optional<std::string> OutputDirectory::deviceAmong(const std::vector<NamedFile>& files) const {
  for (const NamedFile& file : files) {
    std::optional<std::string> path = existingFile(file.dosName);
    if (path && isDeviceNode(*path)) return path;
  }
  return std::nullopt;
}

std::vector<std::string> OutputDirectory::removeLeftTemporaries() const {
  std::vector<std::string> removed;
  OpenDirectory directory(path_);
  // A directory that cannot be opened gives an empty list, not an error.
  if (directory.fd() == -1) return removed;
  // The namespace is spelled out because the plain name would find this method itself.
  for (const std::string& left : almanac::removeLeftTemporaries(directory.fd(), ""))
    removed.push_back(joinHost(path_, left));
  return removed;
}

namespace {

/// "jul.dat.~1~", or the next number that no entry of `directory` has.
std::string freeNameForCopy(const std::string& directory, const std::string& name) {
  std::shared_ptr<const Listing> listing = listingOf(directory);
  for (int number = 1;; ++number) {
    std::string candidate = name + ".~" + std::to_string(number) + "~";
    // The lowest free number wins: beside "jul.dat.~2~" alone the copy becomes "jul.dat.~1~".
    // Without a listing the first candidate is taken.
    if (!listing || std::none_of(listing->begin(), listing->end(),
                                 [&](const ListedEntry& entry) { return entry.name == candidate; }))
      return candidate;
  }
}

std::string failureText(const char* doing, const std::string& path, const HostError& error) {
  return std::string(doing) + " " + path + ": " + std::system_category().message(error.number);
}

}  // namespace

std::optional<std::string> OutputDirectory::replaceFiles(const std::vector<NamedFile>& files,
                                                         std::vector<KeptFile>& kept) const {
  // A signal that ends the program waits until every file is in place, or
  // every temporary file removed: never a year of old and new month files.
  HeldEndSignals held;
  // Looked for before any file is read or written.
  if (std::optional<std::string> device = deviceAmong(files)) return *device + " is a device, not a month file";
  std::vector<FileReplacement> replacements, copies;
  replacements.reserve(files.size());
  for (const NamedFile& file : files) replacements.emplace_back(path_, file.dosName);
  std::vector<KeptFile> keeping;
  for (std::size_t i = 0; i < files.size(); ++i) {
    std::variant<std::monostate, WholeFile, ReadRefusal> held = replacements[i].replacedFile();
    if (const ReadRefusal* refusal = std::get_if<ReadRefusal>(&held))
      return "cannot read " + replacements[i].target() + " to keep what it holds: " + refusal->why;
    const WholeFile* file = std::get_if<WholeFile>(&held);
    // Nothing is there yet, or it holds the same bytes already, so repeating an import adds no
    // numbered copies.
    if (!file || file->bytes == files[i].bytes) continue;
    std::string copy = freeNameForCopy(path_, replacements[i].name());
    copies.emplace_back(path_, copy);
    // Added in step with `copies`, so one index serves both lists; the last field leads back to
    // the month file, since files without a copy make the two numberings differ.
    keeping.push_back({replacements[i].target(), joinHost(path_, copy), file->bytes, i});
  }
  std::optional<std::string> problem;
  for (std::size_t i = 0; !problem && i < copies.size(); ++i)
    if (std::optional<HostError> error =
            copies[i].writeBesideLike(keeping[i].bytes, replacements[keeping[i].file].name()))
      problem = failureText("cannot write", copies[i].target(), *error);
  // Up to the end of this loop every month file is still as it was, so a full disk is met before
  // the first replacement.
  for (std::size_t i = 0; !problem && i < files.size(); ++i)
    if (std::optional<HostError> error = replacements[i].writeBeside(files[i].bytes))
      problem = failureText("cannot write", replacements[i].target(), *error);
  DirectoryFlushes flushes;
  // The copies first: a month file is replaced only once what it held is kept.
  for (std::size_t i = 0; !problem && i < copies.size(); ++i)
    if (std::optional<HostError> error = copies[i].putInPlace(flushes))
      problem = failureText("cannot keep", copies[i].target(), *error);
  for (std::size_t i = 0; !problem && i < files.size(); ++i)
    if (std::optional<HostError> error = replacements[i].putInPlace(flushes))
      problem = failureText("cannot replace", replacements[i].target(), *error);
  // Flushed after a failure too, as some files may be in place by then; the earlier problem is the
  // one reported.
  if (std::optional<HostError> error = flushes.flush(); error && !problem)
    problem = "cannot flush " + path_ + ": " + std::system_category().message(error->number);
  if (problem) {
    for (FileReplacement& replacement : replacements) replacement.discard();
    for (FileReplacement& copy : copies) copy.discard();
    return problem;
  }
  // Handed over only on success: after a failure the caller's list is as it was.
  kept = std::move(keeping);
  return std::nullopt;
}

}  // namespace almanac::importer
