/*
 * Sets root's files beside a board owned by the user nobody and starts programs in that layout.
 * The constructor writes everything first and hands over the board and its OUT directory last; run
 * then starts a built program there, while runAsNobody spawns its command through setpriv and
 * waits for it.
 */
#include "support/hostile_board.h"

#include <grp.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "support/almanac_setup.h"

extern char** environ;

namespace almanac::e2e {

namespace fs = std::filesystem;

const std::string HostileBoard::kVictimBytes = "root's own file\n";

bool runAsNobody(std::vector<std::string> command) {
  std::vector<std::string> words = kAsNobody;
  words.insert(words.end(), command.begin(), command.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t child;
  if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  waitpid(child, &status, 0);
  return status == 0;
}

HostileBoard::HostileBoard() {
  // Others may pass through the scratch directory to the board, but may not list it or add entries
  // to it.
  fs::permissions(scratch_.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  scratch_.write(kVictim, kVictimBytes);
  scratch_.makeDirectory(kElsewhere);
  Settings settings;
  layOutDatedRun(scratch_, settings, kBoard);
  scratch_.write(board("WEEKDAY.DAT"), "1\r\n");
  // Only the two directories change hands: WEEKDAY.DAT stays root's, yet nobody can replace it as
  // owner of its directory.
  giveToNobody(scratch_, kBoard);
  giveToNobody(scratch_, board("OUT"));
}

Outcome HostileBoard::run(const std::string& program, Environment environment) const {
  environment.directory = kBoard;
  return scratch_.run(builtProgram(program), environment);
}

void giveToNobody(const Scratch& scratch, const std::string& relative) {
  ASSERT_EQ(chown(scratch.hostPath(relative).c_str(), getpwnam("nobody")->pw_uid, getgrnam("nogroup")->gr_gid), 0)
      << relative;
}

void giveTreeToNobody(const Scratch& scratch, const std::string& relative) {
  giveToNobody(scratch, relative);
  // The slash keeps a sibling such as BOARD2 out when `relative` is BOARD.
  for (const std::string& entry : scratch.tree())
    if (entry.starts_with(relative + "/")) giveToNobody(scratch, entry);
}

}  // namespace almanac::e2e
