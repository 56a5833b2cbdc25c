/*
 * Runs a built program under faketime in a throwaway directory, and lets a test fill and inspect
 * that directory. A Scratch makes the directory when constructed and deletes it when destroyed,
 * and its methods resolve relative names through hostPath. For a run, the Environment becomes
 * argument and variable lists, then a forked child turns into the program while the parent drains
 * its standard output and collects its status. Setup that fails in the parent throws; in the child
 * it ends as status 126 or 127.
 */
#include "e2e/harness.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace almanac::e2e {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFaketime = "/usr/bin/faketime";
constexpr const char* kSystemPath = "/usr/bin:/bin";

std::vector<std::string> environmentFor(const Environment& environment) {
  std::string path = kSystemPath;
  if (environment.helpersOnPath) path = std::string(ALMANAC_BIN_DIR) + ":" + path;
  // Prepending in reverse keeps the listed order: /a, /b becomes /b:/usr/bin:/bin, then
  // /a:/b:/usr/bin:/bin.
  for (auto directory = environment.pathDirectories.rbegin(); directory != environment.pathDirectories.rend();
       ++directory)
    path = *directory + ":" + path;
  std::vector<std::string> variables{"PATH=" + path, "TZ=UTC",
                                     // faketime preloads its library before the sanitizer's
                                     "ASAN_OPTIONS=verify_asan_link_order=0"};
  variables.insert(variables.end(), environment.variables.begin(), environment.variables.end());
  return variables;
}

// The pointers lead into the strings themselves, so `texts` must outlive them and stay unchanged.
// The closing null is how execve finds the end.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

std::string readAll(int descriptor) {
  std::string bytes;
  char buffer[4096];
  while (true) {
    ssize_t count = read(descriptor, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return bytes;
    bytes.append(buffer, static_cast<std::size_t>(count));
  }
}

// An exit code comes back as it is; death by a signal gives 128 plus its number, so signal 11
// gives 139.
int statusOf(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0)
    if (errno != EINTR) throw std::runtime_error("waitpid failed");
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

/// In the child: only calls that are safe after fork.
[[noreturn]] void becomeProgram(const char* directory, int output, char** argv, char** envp) {
  int input = open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (input < 0 || chdir(directory) < 0 || dup2(input, STDIN_FILENO) < 0 || dup2(output, STDOUT_FILENO) < 0)
    _exit(126);
  // execve returns only when it fails. _exit then skips the exit handlers and stdio buffers copied
  // from the parent.
  execve(kFaketime, argv, envp);
  _exit(127);
}

}  // namespace

std::string builtProgram(const std::string& name) { return std::string(ALMANAC_BIN_DIR) + "/" + name; }

Scratch::Scratch() {
  char pattern[] = "/tmp/almXXXXXX";
  // mkdtemp writes the chosen name over the X's, so the pattern must be a writable array.
  if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

Scratch::~Scratch() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

std::string Scratch::hostPath(const std::string& relative) const {
  return relative.empty() ? path_ : path_ + "/" + relative;
}

void Scratch::write(const std::string& relative, const std::string& bytes) const {
  fs::path file = hostPath(relative);
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
  // Flushing here brings out a failed write, and a failed open has already set the stream's error
  // state.
  if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

void Scratch::writeProgram(const std::string& relative, const std::string& bytes) const {
  write(relative, bytes);
  fs::permissions(hostPath(relative), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

void Scratch::makeDirectory(const std::string& relative) const { fs::create_directories(hostPath(relative)); }

std::optional<std::string> Scratch::read(const std::string& relative) const {
  if (!fs::is_regular_file(hostPath(relative))) return std::nullopt;
  std::ifstream in(hostPath(relative), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> Scratch::tree() const {
  std::vector<std::string> entries;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(path_)) {
    std::string name = fs::relative(entry.path(), path_).string();
    entries.push_back(entry.is_directory() ? name + "/" : name);
  }
  // Directory iteration has no set order; sorting makes listings comparable.
  std::sort(entries.begin(), entries.end());
  return entries;
}

// Compares only the last path component, ignoring case: "jul" is found in OUT/JUL.DAT.
bool Scratch::holdsName(const std::string& word) const {
  auto upper = [](std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
  };
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(path_))
    if (upper(entry.path().filename().string()).find(upper(word)) != std::string::npos) return true;
  return false;
}

std::map<std::string, std::string> Scratch::snapshot() const {
  std::map<std::string, std::string> entries;
  // Directories, such as "OUT/", get an empty value, so a new empty directory also changes the
  // snapshot.
  for (const std::string& name : tree()) entries[name] = read(name).value_or("");
  return entries;
}

Outcome Scratch::run(const std::string& program, const Environment& environment) const {
  std::vector<std::string> arguments{"faketime", environment.date + " 12:00:00", program};
  arguments.insert(arguments.end(), environment.arguments.begin(), environment.arguments.end());
  std::vector<std::string> variables = environmentFor(environment);
  // Built before the fork, so the child need not allocate memory.
  std::vector<char*> argv = pointersTo(arguments), envp = pointersTo(variables);
  std::string directory = hostPath(environment.directory);

  int pipeEnds[2];
  if (pipe(pipeEnds) < 0) throw std::runtime_error("pipe failed");
  for (int end : pipeEnds) fcntl(end, F_SETFD, FD_CLOEXEC);
  pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    becomeProgram(directory.c_str(), pipeEnds[1], argv.data(), envp.data());
  }
  // While the parent holds a write end, readAll would never see the end of the output.
  close(pipeEnds[1]);
  // Drain before waiting: a child blocked on a full pipe would never exit.
  std::string output = readAll(pipeEnds[0]);
  close(pipeEnds[0]);
  return Outcome{statusOf(child), output};
}

}  // namespace almanac::e2e
