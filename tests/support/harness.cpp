#include "support/harness.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

#include "support/shared_clock.h"

namespace almanac::e2e {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSystemPath = "/usr/bin:/bin";

/// Whether the user nobody can reach and start the programs in `directory`:
/// a checkout below root's home cannot be.
bool nobodyReaches(const fs::path& directory) {
  for (fs::path place = directory; place != place.parent_path(); place = place.parent_path()) {
    struct stat status{};
    if (stat(place.c_str(), &status) != 0 || (status.st_mode & S_IXOTH) == 0) return false;
  }
  return true;
}

/// A directory of root's below /tmp holding copies of the built programs,
/// removed when the tests end.
class ProgramCopies {
 public:
  ProgramCopies() {
    char name[] = "/tmp/almanac-programs-XXXXXX";
    if (!mkdtemp(name) || chmod(name, 0755) != 0) throw std::runtime_error("cannot make a directory for the programs");
    directory_ = name;
    for (const char* program : {"almanac", "weekday", "fxcomp", "almanac-import"})
      fs::copy_file(fs::path(ALMANAC_BIN_DIR) / program, directory_ / program);
  }
  ~ProgramCopies() {
    std::error_code ignored;
    fs::remove_all(directory_, ignored);
  }
  ProgramCopies(const ProgramCopies&) = delete;
  ProgramCopies& operator=(const ProgramCopies&) = delete;

  const fs::path& directory() const { return directory_; }

 private:
  fs::path directory_;
};

/// Where the programs run from as nobody: the build directory, or copies of
/// them where the build directory is out of nobody's reach.
std::string programDirectoryFor(const Environment& environment) {
  if (!environment.asNobody || nobodyReaches(ALMANAC_BIN_DIR)) return ALMANAC_BIN_DIR;
  static ProgramCopies copies;
  return copies.directory();
}

/// Where the helper programs on PATH are: where nobody can start them too,
/// since a run started as root on nobody's board works as nobody.
std::string helperDirectory() {
  Environment asNobody;
  asNobody.asNobody = true;
  return programDirectoryFor(asNobody);
}

std::vector<std::string> environmentFor(const Environment& environment) {
  std::string path = kSystemPath;
  if (environment.helpersOnPath) path = helperDirectory() + ":" + path;
  for (auto directory = environment.pathDirectories.rbegin(); directory != environment.pathDirectories.rend();
       ++directory)
    path = *directory + ":" + path;
  std::vector<std::string> variables{"PATH=" + path, "TZ=UTC",
                                     // libfaketime is preloaded before the sanitizer's
                                     "ASAN_OPTIONS=verify_asan_link_order=0"};
  if (environment.fakeClock) {
    variables.push_back("LD_PRELOAD=" + kTools.faketimeLibrary.value_or(""));
    variables.push_back("FAKETIME=@" + environment.date + " 12:00:00");
  }
  variables.insert(variables.end(), environment.variables.begin(), environment.variables.end());
  return variables;
}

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

Outcome finished(pid_t child, std::string output) {
  int status = 0;
  rusage usage{};
  while (wait4(child, &status, 0, &usage) < 0)
    if (errno != EINTR) throw std::runtime_error("wait4 failed");
  return Outcome{WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), std::move(output),
                 usage.ru_maxrss};
}

/// The child and everything it starts form a process group of their own.
void killGroupAfter(pid_t child, std::chrono::microseconds delay, int signal) {
  setpgid(child, child);  // the child does the same; whichever comes first
  std::this_thread::sleep_for(delay);
  kill(-child, signal);
}

/// Kills the child's process group when the child has not ended within the
/// limit; the child does the same setpgid as for killGroupAfter.
class Deadline {
 public:
  Deadline(pid_t child, std::chrono::seconds limit) {
    setpgid(child, child);
    watch_ = std::thread([this, child, limit] {
      std::unique_lock<std::mutex> lock(mutex_);
      if (!ended_.wait_for(lock, limit, [this] { return over_; })) kill(-child, SIGKILL);
    });
  }
  ~Deadline() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      over_ = true;
    }
    ended_.notify_one();
    watch_.join();
  }
  Deadline(const Deadline&) = delete;
  Deadline& operator=(const Deadline&) = delete;

 private:
  std::mutex mutex_;
  std::condition_variable ended_;
  bool over_ = false;
  std::thread watch_;
};

/// In the child: only calls that are safe after fork.
[[noreturn]] void becomeProgram(const char* directory, int output, const Environment& environment, char** argv,
                                char** envp) {
  int input = open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (input < 0 || chdir(directory) < 0 || dup2(input, STDIN_FILENO) < 0) _exit(126);
  if (environment.output == StandardOutput::Closed) {
    close(STDOUT_FILENO);
  } else if (environment.output == StandardOutput::BrokenPipe) {
    std::signal(SIGPIPE, SIG_DFL);  // as a shell starts a pipeline, whatever this process does
    int ends[2];
    if (pipe(ends) < 0 || close(ends[0]) < 0 || dup2(ends[1], STDOUT_FILENO) < 0) _exit(126);
    close(ends[1]);
  } else if (dup2(output, STDOUT_FILENO) < 0) {
    _exit(126);
  }
  if (environment.killAfter || environment.timeLimit) setpgid(0, 0);
  if (environment.fileSizeLimit) {
    rlimit limit{*environment.fileSizeLimit, *environment.fileSizeLimit};
    std::signal(SIGXFSZ, SIG_IGN);
    if (setrlimit(RLIMIT_FSIZE, &limit) < 0) _exit(126);
  }
  // Out of the bounding set, they are not root's after execve; a process
  // that cannot drop them does not have them.
  if (environment.fileModesBind)
    for (int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) prctl(PR_CAPBSET_DROP, capability, 0, 0, 0);
  if (environment.addressSpaceLimit) {
    rlimit limit{*environment.addressSpaceLimit, *environment.addressSpaceLimit};
    if (setrlimit(RLIMIT_AS, &limit) < 0) _exit(126);
  }
  execve(argv[0], argv, envp);
  _exit(127);
}

std::optional<std::string> found(const char* path) {
  if (*path == '\0') return std::nullopt;
  return path;
}

}  // namespace

const Tools kTools{found(ALMANAC_FAKETIME_LIBRARY), found(ALMANAC_TOOL_TMUX), found(ALMANAC_TOOL_GROFF),
                   found(ALMANAC_TOOL_RSVG_CONVERT), found(ALMANAC_TOOL_SYSTEMD_ANALYZE), found(ALMANAC_TOOL_MAN),
                   found(ALMANAC_TOOL_STRACE), found(ALMANAC_TOOL_CHROMIUM), found(ALMANAC_TOOL_TIDY),
                   found(ALMANAC_TOOL_PYTHON3), found(ALMANAC_AXE_CORE), ALMANAC_CMAKE};

const std::vector<std::string> kAsNobody{"/usr/bin/setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"};

std::string builtProgram(const std::string& name) { return std::string(ALMANAC_BIN_DIR) + "/" + name; }

void inParallel(std::size_t count, const std::function<void(std::size_t)>& job) {
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> workers(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
  for (std::thread& worker : workers)
    worker = std::thread([&] {
      for (std::size_t index = next++; index < count; index = next++) job(index);
    });
  for (std::thread& worker : workers) worker.join();
}

Outcome Scratch::run(const std::string& program, const Environment& environment) const {
  std::vector<std::string> arguments{program};
  std::vector<std::string> variables = environmentFor(environment);
  SharedClock clock;
  if (environment.asNobody) {
    // libfaketime is loaded into the program, which makes its clock as
    // nobody, and not into setpriv, which would make it as root.
    auto preload = std::find_if(variables.begin(), variables.end(),
                                [](const std::string& variable) { return variable.starts_with("LD_PRELOAD="); });
    arguments = kAsNobody;
    arguments.push_back("/usr/bin/env");
    if (preload != variables.end()) {
      arguments.push_back(*preload);
      variables.erase(preload);
    }
    std::string built = std::string(ALMANAC_BIN_DIR) + "/";
    arguments.push_back(program.starts_with(built)
                            ? programDirectoryFor(environment) + "/" + program.substr(built.size())
                            : program);
  } else {
    variables.push_back(clock.variable());
  }
  arguments.insert(arguments.end(), environment.arguments.begin(), environment.arguments.end());
  std::vector<char*> argv = pointersTo(arguments), envp = pointersTo(variables);
  std::string directory = hostPath(environment.directory);

  int pipeEnds[2];
  // Made close-on-exec at once, so that runs from other threads do not inherit it.
  if (pipe2(pipeEnds, O_CLOEXEC) < 0) throw std::runtime_error("pipe failed");
  pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    becomeProgram(directory.c_str(), pipeEnds[1], environment, argv.data(), envp.data());
  }
  close(pipeEnds[1]);
  if (environment.killAfter) killGroupAfter(child, *environment.killAfter, environment.killSignal);
  std::optional<Deadline> deadline;
  if (environment.timeLimit) deadline.emplace(child, *environment.timeLimit);
  std::string output = readAll(pipeEnds[0]);
  close(pipeEnds[0]);
  return finished(child, std::move(output));
}

}  // namespace almanac::e2e
