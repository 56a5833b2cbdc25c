#include "almanac-import/host_files.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "host/dos_names.h"

namespace almanac::importer {
namespace {

namespace fs = std::filesystem;

bool writeHostFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  return static_cast<bool>(out.flush());
}

/// Removes a file this import left; never a directory in its way.
void removeQuietly(const std::string& path) {
  std::error_code ignored;
  if (fs::is_regular_file(path, ignored)) fs::remove(path, ignored);
}

}  // namespace

std::optional<std::string> readHostFile(const std::string& path) {
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<std::string> OutputDirectory::existingFile(const std::string& dosName) const {
  std::optional<std::string> entry = matchingEntry(path_, dosName);
  if (!entry) return std::nullopt;
  return hostPath(*entry);
}

std::optional<std::string> OutputDirectory::replaceFiles(const std::vector<NamedFile>& files) const {
  std::vector<std::string> temporaries;
  for (const NamedFile& file : files) temporaries.push_back(hostPath(temporaryName(file.dosName)));
  std::optional<std::string> problem;
  for (std::size_t i = 0; !problem && i < files.size(); ++i)
    if (!writeHostFile(temporaries[i], files[i].bytes)) problem = "cannot write " + temporaries[i];
  for (std::size_t i = 0; !problem && i < files.size(); ++i)
    problem = putInPlace(temporaries[i], files[i].dosName);
  if (problem)
    for (const std::string& temporary : temporaries) removeQuietly(temporary);
  return problem;
}

std::optional<std::string> OutputDirectory::putInPlace(const std::string& temporary,
                                                       const std::string& dosName) const {
  std::string target = existingFile(dosName).value_or(hostPath(dosName));
  std::error_code error;
  fs::rename(temporary, target, error);
  if (error) return "cannot replace " + target + ": " + error.message();
  return std::nullopt;
}

std::string OutputDirectory::hostPath(const std::string& name) const {
  return (fs::path(path_) / name).string();
}

/// "JUL.$$$" for "JUL.DAT".
std::string OutputDirectory::temporaryName(const std::string& dosName) {
  return dosName.substr(0, dosName.find('.')) + ".$$$";
}

}  // namespace almanac::importer
