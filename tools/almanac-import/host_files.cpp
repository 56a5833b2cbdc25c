#include "almanac-import/host_files.h"

#include <system_error>

#include "host/dos/dos_names.h"
#include "host/file_replacement.h"

namespace almanac::importer {

std::optional<std::string> OutputDirectory::existingFile(const std::string& dosName) const {
  std::optional<std::string> entry = matchingEntry(path_, dosName);
  if (!entry) return std::nullopt;
  return joinHost(path_, *entry);
}

std::optional<std::string> OutputDirectory::replaceFiles(const std::vector<NamedFile>& files) const {
  std::vector<FileReplacement> replacements;
  replacements.reserve(files.size());
  for (const NamedFile& file : files) replacements.emplace_back(path_, file.dosName);
  std::optional<std::string> problem;
  for (std::size_t i = 0; !problem && i < files.size(); ++i)
    if (std::optional<HostError> error = replacements[i].writeBeside(files[i].bytes))
      problem = "cannot write " + replacements[i].target() + ": " + std::system_category().message(error->number);
  DirectoryFlushes flushes;
  for (std::size_t i = 0; !problem && i < files.size(); ++i)
    if (std::optional<HostError> error = replacements[i].putInPlace(flushes))
      problem = "cannot replace " + replacements[i].target() + ": " + std::system_category().message(error->number);
  if (std::optional<HostError> error = flushes.flush(); error && !problem)
    problem = "cannot flush " + path_ + ": " + std::system_category().message(error->number);
  if (problem)
    for (FileReplacement& replacement : replacements) replacement.discard();
  return problem;
}

}  // namespace almanac::importer
