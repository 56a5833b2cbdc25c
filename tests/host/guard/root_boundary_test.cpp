/*
 * Checks whom a program started by root works as on a board, or that it refuses to work there.
 * Each case changes the owners, modes or links of a small board, then a forked child enters it and
 * reports through a pipe. The child is needed because entering may change the user of the whole
 * process, which would carry over into the next tests. The parent compares the report with the
 * expected user or with part of the refusal.
 */
#include "host/guard/root_boundary.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "support/named_case.h"
#include "support/root_only.h"
#include "support/scratch_files.h"

namespace almanac {
namespace {

using e2e::NamedCase;

// The name must be known to the system, as the entry found is read directly; the cases use nobody
// and daemon.
uid_t userId(const char* name) { return getpwnam(name)->pw_uid; }

/// The board BOARD with the file BOARD/FILE, laid out by a case.
struct BoundaryCase : NamedCase {
  // Runs once BOARD and BOARD/FILE exist as root's, so a case states only what differs from that.
  std::function<void(const test::ScratchFiles&)> layOut;
  const char* worksAs;  // the user the program works as after it; empty when refused
  const char* refusal;  // part of the refusal
};

void own(const test::ScratchFiles& scratch, const char* relative, uid_t user, mode_t mode) {
  // The group becomes 0 as well, which is why the refusal for mode 2775 speaks of the group root.
  ASSERT_EQ(chown(scratch.hostPath(relative).c_str(), user, 0), 0);
  ASSERT_EQ(chmod(scratch.hostPath(relative).c_str(), mode), 0);
}

// One user besides root is accepted, and the program then works as that user, even if the
// directory is open to all. Two such users, nobody and daemon, are refused, as is an owner without
// a name. A root-owned file with mode 666 is refused, yet a link to /dev/null, which everyone may
// write too, is not.
const BoundaryCase kCases[] = {
    {{"RootsAlone"}, [](const test::ScratchFiles&) {}, "root", ""},
    {{"AnotherUsersDirectory"}, [](const test::ScratchFiles& s) { own(s, "BOARD", userId("nobody"), 0755); },
     "nobody", ""},
    {{"AnotherUsersDirectoryOpenToAll"}, [](const test::ScratchFiles& s) { own(s, "BOARD", userId("nobody"), 0777); },
     "nobody", ""},
    {{"DeviceOthersMayWrite"},
     [](const test::ScratchFiles& s) {
       unlink(s.hostPath("BOARD/FILE").c_str());
       ASSERT_EQ(symlink("/dev/null", s.hostPath("BOARD/FILE").c_str()), 0);
     },
     "root", ""},
    {{"RootsFileOthersMayWrite"}, [](const test::ScratchFiles& s) { own(s, "BOARD/FILE", 0, 0666); }, "",
     "FILE is root's and every user may write it (mode 666): root does not work on a board that others can "
     "change; chmod go-w"},
    {{"RootsDirectoryTheGroupMayWrite"}, [](const test::ScratchFiles& s) { own(s, "BOARD", 0, 02775); }, "",
     "BOARD is root's and the group root may write it (mode 2775)"},
    {{"AnotherUsersFileInRootsDirectory"}, [](const test::ScratchFiles& s) { own(s, "BOARD/FILE", userId("nobody"), 0644); },
     "", "FILE is nobody's and "},
    {{"RootsLinkToAnotherUsersFile"},
     [](const test::ScratchFiles& s) {
       s.write("ELSEWHERE", "");
       own(s, "ELSEWHERE", userId("nobody"), 0644);
       unlink(s.hostPath("BOARD/FILE").c_str());
       ASSERT_EQ(symlink(s.hostPath("ELSEWHERE").c_str(), s.hostPath("BOARD/FILE").c_str()), 0);
     },
     "", "FILE (where its link leads) is nobody's"},
    {{"SecondUser"},
     [](const test::ScratchFiles& s) {
       own(s, "BOARD", userId("nobody"), 0755);
       own(s, "BOARD/FILE", userId("daemon"), 0644);
     },
     "", "FILE is daemon's and "},
    {{"OwnerTheSystemDoesNotKnow"}, [](const test::ScratchFiles& s) { own(s, "BOARD", 54321, 0755); }, "",
     "belongs to user 54321, whom this system does not know"},
};

/// What enterBoard came to, in a child process that it may change: the user
/// it works as, or "refused: " and the refusal.
std::string enteredIn(const test::ScratchFiles& scratch) {
  int ends[2];
  if (pipe(ends) != 0) return "no pipe";
  pid_t child = fork();
  if (child == 0) {
    // BOARD/NONE is never created, so a path that doesn't exist yet must not by itself lead to a
    // refusal.
    std::optional<std::string> refusal =
        enterBoard({scratch.hostPath("BOARD"), scratch.hostPath("BOARD/FILE"), scratch.hostPath("BOARD/NONE")},
                   "almanac");
    std::string said = refusal ? "refused: " + *refusal : rootWorksAs().value_or("?");
    // The name alone would only show what was intended; comparing the effective user id shows that
    // the change took place.
    if (!refusal && getpwnam(said.c_str()) && geteuid() != getpwnam(said.c_str())->pw_uid) said = "not become";
    ssize_t written = write(ends[1], said.data(), said.size());
    // _exit leaves out the exit handlers and buffered output the child inherited from the test
    // program, which would otherwise run or appear twice.
    _exit(written == static_cast<ssize_t>(said.size()) ? 0 : 1);
  }
  // While the parent holds a writing end open, its read never sees the end of the data and the
  // loop below would hang.
  close(ends[1]);
  std::string said;
  char buffer[512];
  for (ssize_t count; (count = read(ends[0], buffer, sizeof buffer)) > 0;) said.append(buffer, count);
  close(ends[0]);
  // Waits only after reading everything, so a child blocked on a full pipe can't hold both up. Its
  // exit status isn't looked at; a lost report shows in the text.
  waitpid(child, nullptr, 0);
  return said;
}

class RootBoundary : public test::RootOnly<testing::TestWithParam<BoundaryCase>> {};

TEST_P(RootBoundary, WorksAsTheBoardsOneUserOrRefuses) {
  test::ScratchFiles scratch;
  scratch.makeDirectory("BOARD");
  scratch.write("BOARD/FILE", "");
  GetParam().layOut(scratch);
  std::string said = enteredIn(scratch);
  // An empty worksAs marks a refusal. Every refusal must also contain a "runuser -u " command,
  // whatever its reason.
  if (*GetParam().worksAs) {
    EXPECT_EQ(said, GetParam().worksAs);
  } else {
    EXPECT_TRUE(said.starts_with("refused: ")) << said;
    EXPECT_NE(said.find(GetParam().refusal), std::string::npos) << said;
    EXPECT_NE(said.find("runuser -u "), std::string::npos) << said;
  }
}

INSTANTIATE_TEST_SUITE_P(Guard, RootBoundary, testing::ValuesIn(kCases), e2e::caseName<BoundaryCase>);

}  // namespace
}  // namespace almanac
