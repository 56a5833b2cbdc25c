/*
 * Makes a uniquely named directory, works on files by their paths relative to it, and deletes the
 * whole tree when the object ends. hostPath() turns those relative paths into host paths, and
 * snapshot() joins tree() with read(), so that two snapshots show what a run changed between them.
 * A directory that cannot be made or a file that cannot be written throws.
 */
#include "support/scratch_files.h"

#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace almanac::test {

namespace fs = std::filesystem;

ScratchFiles::ScratchFiles(const std::string& parent) : path_(parent + "/almXXXXXX") {
  // mkdtemp replaces the six X's in the string itself, so path_ holds the real name from here on.
  // The parent must already exist.
  if (!mkdtemp(path_.data())) throw std::runtime_error("mkdtemp failed");
}

ScratchFiles::~ScratchFiles() {
  // The overload with an error code reports a failed removal here instead of throwing, and an
  // exception leaving a destructor would end the program.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

std::string ScratchFiles::hostPath(const std::string& relative) const {
  return relative.empty() ? path_ : path_ + "/" + relative;
}

void ScratchFiles::write(const std::string& relative, const std::string& bytes) const {
  fs::path file = hostPath(relative);
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
  // The bytes may still be in the stream's buffer, so a full disk may show only on the flush; the
  // stream's destructor would hide it.
  if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

void ScratchFiles::writeProgram(const std::string& relative, const std::string& bytes) const {
  write(relative, bytes);
  // This replaces the mode write() left, giving 0750: other users get no access.
  fs::permissions(hostPath(relative), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

void ScratchFiles::makeDirectory(const std::string& relative) const { fs::create_directories(hostPath(relative)); }

std::optional<std::string> ScratchFiles::read(const std::string& relative) const {
  if (!fs::is_regular_file(hostPath(relative))) return std::nullopt;
  std::ifstream in(hostPath(relative), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> ScratchFiles::tree() const {
  std::vector<std::string> entries;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(path_)) {
    std::string name = fs::relative(entry.path(), path_).string();
    entries.push_back(entry.is_directory() ? name + "/" : name);
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}

bool ScratchFiles::holdsName(const std::string& word) const {
  auto upper = [](std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
  };
  // Compares the last part of the path alone, so a word in the name of the scratch directory or of
  // a directory on the way does not count for the entries below it.
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(path_))
    if (upper(entry.path().filename().string()).find(upper(word)) != std::string::npos) return true;
  return false;
}

std::map<std::string, std::string> ScratchFiles::snapshot() const {
  std::map<std::string, std::string> entries;
  // read() gives nothing for a directory, which becomes the empty string here; the "/" at the end
  // of its name still tells it from an empty file.
  for (const std::string& name : tree()) entries[name] = read(name).value_or("");
  return entries;
}

}  // namespace almanac::test
