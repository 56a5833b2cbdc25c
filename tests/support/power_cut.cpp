/*
 * Replays a traced run's system calls on a model of the board and reports the names that a power
 * cut could leave with neither their old nor their new file. One replay goes to the end, so that
 * the judge knows where each file ends up; a second goes call by call, and the possible disk
 * states are judged after each. Files are known by index, which survives a rename, and a
 * directory's changes are certain only once it is flushed. Before a process exits or starts a
 * program, the names it has put in place are checked as well.
 */
#include "support/power_cut.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <regex>
#include <set>

namespace almanac::e2e {
namespace {

namespace fs = std::filesystem;

// The path is taken from the descriptor the call returns, at the end of the line: "= 3</b/A.TXT>"
// gives /b/A.TXT.
const std::regex kOpened(R"re(= \d+<([^>]*)>$)re");
const std::regex kRenamed(
    R"re(renameat2?\((?:\d+|AT_FDCWD)<([^>]*)>, "([^"]*)", (?:\d+|AT_FDCWD)<([^>]*)>, "([^"]*)")re");

// Only the fact of a write is kept, not its bytes. The index in Replay's files_ is the file's
// identity, so entries are never removed, even when the last name is gone.
struct File {
  std::optional<std::string> original;  // its name before the run, for a file there then
  bool written = false;                 // by the run
  bool unflushed = false;               // written since its last flush
};

/// One change to a directory's names, as one step: a rename is one.
struct Change {
  std::vector<std::pair<std::string, int>> names;  // name and file, -1 to remove it
  int process = 0;
  std::string placed;  // the name a rename put a file at
  int file = -1;
};

// The changes are a log in order on top of atStart: the first `flushed` of them are certain, and
// any longer prefix may have reached the disk too.
struct Directory {
  std::map<std::string, int> atStart;
  std::vector<Change> changes;
  std::size_t flushed = 0;  // the changes on the disk for certain
};

/// The file system as the run changes it, call by call.
class Replay {
 public:
  Replay(const std::string& board, const std::map<std::string, std::string>& before) : board_(board) {
    for (const auto& [name, bytes] : before) {
      std::string path = board + "/" + name;
      // The original name is relative to the board, while live_ uses whole paths; wrongAt cuts its
      // path the same way before comparing the two.
      files_.push_back({name});
      live_[path] = static_cast<int>(files_.size() - 1);
      directories_[parentOf(path)].atStart[fs::path(path).filename()] = live_[path];
    }
  }

  void take(const SystemCall& call) {
    // A failed call changed nothing, so it must not enter the model.
    if (call.line.find("= -1 ") != std::string::npos) return;
    std::smatch match;
    // Creation is tested before truncation, so an open with both flags goes to made, which counts
    // a file already there as written.
    if (call.name == "openat" && call.line.find("O_CREAT") != std::string::npos &&
        std::regex_search(call.line, match, kOpened)) {
      made(match[1], call.process);
    } else if (call.name == "openat" && call.line.find("O_TRUNC") != std::string::npos) {
      wrote(call.object);
    } else if (call.name == "write" || call.name == "pwrite64" || call.name == "writev") {
      wrote(call.object);
    } else if (call.name == "fsync" || call.name == "fdatasync") {
      flushed(call.object);
    } else if (call.name.starts_with("renameat") && std::regex_search(call.line, match, kRenamed)) {
      renamed(std::string(match[1]) + "/" + std::string(match[2]), std::string(match[3]) + "/" + std::string(match[4]),
              call.process);
    } else if (call.name.starts_with("unlink")) {
      removed(call.object, call.process);
    }
  }

  const std::map<std::string, int>& live() const { return live_; }
  const std::map<std::string, Directory>& directories() const { return directories_; }
  const std::vector<File>& files() const { return files_; }
  const std::string& board() const { return board_; }

 private:
  static std::string parentOf(const std::string& path) { return fs::path(path).parent_path().string(); }

  bool here(const std::string& path) const { return isBelow(path, board_); }

  void change(const std::string& directory, Change step) { directories_[directory].changes.push_back(std::move(step)); }

  void made(const std::string& path, int process) {
    // Opening an existing file adds no name, so only its bytes are marked. A path outside the
    // board takes the same way and is dropped by wrote, as live_ does not hold it.
    if (!here(path) || live_.count(path)) return wrote(path);
    files_.push_back({});
    int file = static_cast<int>(files_.size() - 1);
    live_[path] = file;
    change(parentOf(path), {{{fs::path(path).filename(), file}}, process, "", file});
  }

  void wrote(const std::string& path) {
    auto found = live_.find(path);
    if (found == live_.end()) return;
    files_[found->second].written = true;
    files_[found->second].unflushed = true;
  }

  void flushed(const std::string& path) {
    if (!here(path)) return;
    // A directory's flush settles the changes logged so far and no later ones. A file's flush
    // settles its bytes alone: its name stays uncertain until the directory is flushed.
    if (auto directory = directories_.find(path); directory != directories_.end())
      directory->second.flushed = directory->second.changes.size();
    if (auto found = live_.find(path); found != live_.end()) files_[found->second].unflushed = false;
  }

  void renamed(const std::string& from, const std::string& to, int process) {
    auto found = live_.find(from);
    if (!here(to) || found == live_.end()) return;
    int file = found->second;
    live_.erase(found);
    // A file that held the target name loses it here but keeps its index, so earlier log entries
    // still mean the same file.
    live_[to] = file;
    std::string name = fs::path(to).filename(), old = fs::path(from).filename();
    // In one directory both names go into one change, so no prefix of the log shows half a rename.
    // Between two directories each half goes into its own log and waits for its own directory's
    // flush; only the half that adds the name fills `placed`.
    if (parentOf(from) == parentOf(to)) {
      change(parentOf(to), {{{old, -1}, {name, file}}, process, to, file});
    } else {
      change(parentOf(from), {{{old, -1}}, process, "", -1});
      change(parentOf(to), {{{name, file}}, process, to, file});
    }
  }

  void removed(const std::string& path, int process) {
    if (!here(path) || !live_.erase(path)) return;
    change(parentOf(path), {{{fs::path(path).filename(), -1}}, process, "", -1});
  }

  std::string board_;
  std::vector<File> files_;
  std::map<std::string, int> live_;
  std::map<std::string, Directory> directories_;
};

// Compares files by identity, not by content. It copies the final names but keeps references to
// the two maps, which must outlive it.
class Judge {
 public:
  Judge(const Replay& end, const std::map<std::string, std::string>& before,
        const std::map<std::string, std::string>& after)
      : end_(end.live()), before_(before), after_(after) {}

  /// What is wrong with the name `path` holding `file` (-1: nothing).
  std::optional<std::string> wrongAt(const Replay& now, const std::string& path, int file) const {
    std::string name = path.substr(now.board().size() + 1);
    bool wasThere = before_.count(name), staysThere = after_.count(name);
    if (file < 0) {
      // A name that the run adds or removes is rightly absent on one side of the run, so only a
      // name present both before and after can be missing.
      if (!wasThere || !staysThere) return std::nullopt;
      return name + " is missing";
    }
    const File& held = now.files()[file];
    auto atEnd = std::find_if(end_.begin(), end_.end(), [file](const auto& entry) { return entry.second == file; });
    bool removedByTheRun = atEnd == end_.end();
    if (!staysThere && removedByTheRun && !held.original) return std::nullopt;  // put there to be removed
    // This comes before the two accepting cases below, since even the right file under the right
    // name is wrong while its bytes may be lost.
    if (held.unflushed) return name + " holds a file whose bytes were not flushed";
    if (held.original == name && !held.written) return std::nullopt;   // as before
    if (!removedByTheRun && atEnd->first == path) return std::nullopt;  // as after
    return name + " holds another file";
  }

 private:
  std::map<std::string, int> end_;
  const std::map<std::string, std::string>& before_;
  const std::map<std::string, std::string>& after_;
};

/// The names of `directory` with its first `count` changes made.
std::map<std::string, int> namesAfter(const Directory& directory, std::size_t count) {
  // With A as file 0 at the start, then T made as file 1, then T renamed to A: count 0 gives A=0,
  // count 1 gives A=0 and T=1, count 2 gives A=1 alone.
  std::map<std::string, int> names = directory.atStart;
  for (std::size_t i = 0; i < count; ++i)
    for (const auto& [name, file] : directory.changes[i].names) {
      if (file < 0) {
        names.erase(name);
      } else {
        names[name] = file;
      }
    }
  return names;
}

/// Every state the disk may be in now: each directory with any first few of
/// its changes since its flush.
void judgeCut(const Replay& now, const Judge& judge, const std::map<std::string, std::string>& before,
              const std::map<std::string, std::string>& after, const std::string& moment,
              std::set<std::string>& findings) {
  for (const auto& [path, directory] : now.directories()) {
    // The names to look up come from before, after and the log together, so that both a lost name
    // and a stray one are noticed.
    std::set<std::string> names;
    for (const auto* files : {&before, &after})
      for (const auto& [name, bytes] : *files)
        if (fs::path(now.board() + "/" + name).parent_path() == path) names.insert(name);
    for (const Change& change : directory.changes)
      for (const auto& [name, file] : change.names)
        names.insert(fs::relative(fs::path(path) / name, now.board()).string());
    // With 2 of 5 changes flushed, the counts 2, 3, 4 and 5 are tried. The end is included, so a
    // directory with nothing pending is still judged once.
    for (std::size_t count = directory.flushed; count <= directory.changes.size(); ++count) {
      std::map<std::string, int> held = namesAfter(directory, count);
      for (const std::string& name : names) {
        std::string entry = fs::path(name).filename();
        if (entry.starts_with('.')) continue;  // a temporary file no DOS name matches
        auto found = held.find(entry);
        int file = found == held.end() ? -1 : found->second;
        if (std::optional<std::string> wrong = judge.wrongAt(now, now.board() + "/" + name, file))
          findings.insert("a power cut " + moment + ": " + *wrong);
      }
    }
  }
}

bool endsOrStartsProgram(const SystemCall& call) {
  return call.name == "exit_group" || startsProgram(call);
}

/// The names process `process` put in place and the run keeps, that are not
/// on the disk yet.
void judgeProgramEnd(const Replay& now, const std::map<std::string, int>& end, const SystemCall& call,
                     std::set<std::string>& findings) {
  for (const auto& [path, directory] : now.directories())
    for (std::size_t i = directory.flushed; i < directory.changes.size(); ++i) {
      const Change& change = directory.changes[i];
      // Creations and removals leave `placed` empty, which matches no path, so only renames are
      // checked here. A name that later goes away or gets another file does not count as kept.
      auto kept = end.find(change.placed);
      if (change.process != call.process || kept == end.end() || kept->second != change.file) continue;
      findings.insert(change.placed.substr(now.board().size() + 1) + " is not on the disk at " +
                      call.line.substr(0, 60));
    }
}

}  // namespace

std::vector<std::string> powerCutFindings(const std::vector<SystemCall>& calls, const std::string& board,
                                          const std::map<std::string, std::string>& before,
                                          const std::map<std::string, std::string>& after) {
  Replay whole(board, before);
  for (const SystemCall& call : calls) whole.take(call);
  Judge judge(whole, before, after);

  std::set<std::string> findings;
  // Both replays take the same calls in the same order and so number the files alike; the judge
  // relies on this when it looks up an index from this one among the final names of the other.
  Replay now(board, before);
  judgeCut(now, judge, before, after, "before the run", findings);
  for (const SystemCall& call : calls) {
    // This runs before the call is taken, so it sees just what was flushed by the time of the exit
    // or start.
    if (endsOrStartsProgram(call)) judgeProgramEnd(now, whole.live(), call, findings);
    now.take(call);
    judgeCut(now, judge, before, after, "after " + call.line.substr(0, 100), findings);
  }
  // The set makes the findings sorted and unique, however many states show the same one after a
  // call.
  return {findings.begin(), findings.end()};
}

}  // namespace almanac::e2e
