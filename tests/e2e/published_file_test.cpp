// --html and --json with --output: the file named as given, as the host
// names it, replaced whole; a device written where it is; a name that
// cannot be written refused with the host's reason; a stop by a signal at
// any moment leaves the old file or the new one and no temporary file, and
// what a killed run left is removed by the next.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "support/almanac_setup.h"
#include "support/harness.h"
#include "support/root_only.h"

namespace almanac::e2e {
namespace {

namespace fs = std::filesystem;

/// `almanac ARGUMENTS` on 4 July 1994, its standard error after its output.
Outcome almanac(const Scratch& scratch, const std::vector<std::string>& arguments) {
  Environment environment;
  environment.arguments = {"-c", "exec \"$0\" \"$@\" 2>&1", builtProgram("almanac")};
  environment.arguments.insert(environment.arguments.end(), arguments.begin(), arguments.end());
  return scratch.run("/bin/sh", environment);
}

const char* const kModes[] = {"--html", "--json"};

TEST(PublishedFile, IsTheFileNamedAsGivenAndNothingElseChanges) {
  const struct {
    const char* name;
    const char* there;  // what the file held before; nullptr for none
  } cases[] = {
      {"OUT/index.html", nullptr},
      {"OUT/today.htm", "yesterday's page\r\n"},  // a name of no DOS form's case
      {"page.JSON", nullptr},
      {"OUT/a?b \\c.htm", nullptr},  // any host name
  };
  for (const char* mode : kModes)
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(mode) + " " + c.name);
      Scratch scratch;
      layOutDatedRun(scratch);
      if (c.there) scratch.write(c.name, c.there);
      auto before = scratch.snapshot();
      Outcome printed = almanac(scratch, {mode, "07/04"});
      ASSERT_EQ(printed.status, 0);
      Outcome written = almanac(scratch, {mode, "--output", c.name, "07/04"});
      EXPECT_EQ(written.status, 0);
      EXPECT_EQ(written.output, "");
      before[c.name] = printed.output;
      EXPECT_EQ(scratch.snapshot(), before);
    }
}

TEST(PublishedFile, ANameThatCannotBeWrittenIsRefusedWithTheReason) {
  const struct {
    const char* name;
    const char* reason;
  } cases[] = {
      {"NOWHERE/TODAY.HTM", "No such file or directory"},
      {"OUT", "Is a directory"},
      {"OUT/", "Is a directory"},
      {"ALMANAC.CFG/TODAY.HTM", "Not a directory"},
      {"PIPE", "not a regular file or a character device"},  // a named pipe
  };
  for (const char* mode : kModes)
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(mode) + " " + c.name);
      Scratch scratch;
      layOutDatedRun(scratch);
      auto before = scratch.snapshot();
      // The pipe lies outside the scratch directory, whose snapshot would
      // wait on it.
      Scratch elsewhere;
      std::string pipe = elsewhere.hostPath("pipe");
      ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
      std::string name = std::string(c.name) == "PIPE" ? pipe : c.name;
      Outcome outcome = almanac(scratch, {mode, "--output", name});
      EXPECT_EQ(outcome.status, 1);
      std::string what = std::string(mode) == "--html" ? "the page" : "the entries";
      EXPECT_EQ(outcome.output, "almanac: " + what + " cannot be written to " + name + ": " + c.reason + "\n");
      EXPECT_EQ(scratch.snapshot(), before);
      EXPECT_TRUE(fs::is_fifo(pipe));
      EXPECT_EQ(elsewhere.tree(), std::vector<std::string>{"pipe"});
    }
}

class DeviceOutput : public test::RootOnly<> {};

TEST_F(DeviceOutput, IsWrittenWhereItIs) {
  const struct {
    const char* name;
    unsigned minor;  // of the memory devices, major 1
    int status;
    const char* output;
  } cases[] = {
      {"null", 3, 0, ""},
      {"full", 7, 1, "almanac: the page cannot be written to DEV/full: No space left on device\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scratch scratch;
    layOutDatedRun(scratch);
    scratch.makeDirectory("DEV");
    std::string device = scratch.hostPath(std::string("DEV/") + c.name);
    if (mknod(device.c_str(), S_IFCHR | 0666, makedev(1, c.minor)) != 0)
      GTEST_SKIP() << "no device nodes can be made here: " << std::strerror(errno);
    Outcome outcome = almanac(scratch, {"--html", "--output", std::string("DEV/") + c.name});
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.output, c.output);
    struct stat after {};
    ASSERT_EQ(lstat(device.c_str(), &after), 0);
    EXPECT_TRUE(S_ISCHR(after.st_mode)) << "the device is still there";
    EXPECT_EQ(after.st_rdev, makedev(1, c.minor));
    EXPECT_EQ(fs::directory_iterator(scratch.hostPath("DEV"))->path().filename(), c.name) << "and nothing beside it";
  }
}

/// The entries of OUT that are temporary files of OUT/TODAY.HTM.
std::vector<std::string> temporariesOf(const Scratch& scratch) {
  std::vector<std::string> found;
  for (const fs::directory_entry& entry : fs::directory_iterator(scratch.hostPath("OUT")))
    if (entry.path().filename().string().starts_with(".TODAY.HTM.")) found.push_back(entry.path().filename());
  return found;
}

// The moments a stop may come: while the temporary file is flushed, before
// it takes the page's name, and after, while the directory is flushed. Each
// is held a second by strace; the stop comes as the temporary file is there,
// or, for the last, once the new page is.
struct Moment {
  const char* name;
  const char* held;
  bool afterRename;
};
const Moment kMoments[] = {
    {"flushing the temporary file", "fsync:delay_enter=1000000:when=1", false},
    {"putting it in place", "rename,renameat,renameat2:delay_enter=1000000", false},
    {"flushing the directory", "fsync:delay_enter=1000000:when=2", true},
};

/// `almanac --html 07/04 --output OUT/TODAY.HTM` under strace, held at
/// `moment` and sent `signal` there. On the system's clock: strace's delays
/// run on it, which libfaketime would stop.
Outcome stoppedPage(const Scratch& scratch, const Moment& moment, const char* signal) {
  std::string wait = moment.afterRename ? "until grep -qs DOCTYPE OUT/TODAY.HTM; do sleep 0.01; done;"
                                        : "until ls OUT/.TODAY.HTM.* >/dev/null 2>&1; do sleep 0.01; done;";
  Environment environment;
  environment.fakeClock = false;
  environment.timeLimit = std::chrono::seconds(30);
  environment.arguments = {
      "-c",
      "(" + wait + " sleep 0.1; kill -" + signal + " $(cat pid)) & exec \"$0\" -qq -o /dev/null -e inject=" +
          moment.held + " /bin/sh -c 'echo $$ > pid; exec \"$0\" \"$@\"' \"$@\"",
      *kTools.strace, builtProgram("almanac"), "--html", "07/04", "--output", "OUT/TODAY.HTM"};
  return scratch.run("/bin/sh", environment);
}

class StoppedPage : public testing::Test {
 protected:
  void SetUp() override {
    if (!kTools.strace) GTEST_SKIP() << "strace was not found when the build was configured";
  }
};

TEST_F(StoppedPage, LeavesTheOldPageOrTheNewOneAndNoTemporaryFile) {
  Scratch reference;
  layOutDatedRun(reference);
  Environment environment;
  environment.fakeClock = false;
  environment.arguments = {"--html", "07/04"};
  std::string page = reference.run(builtProgram("almanac"), environment).output;
  std::vector<std::pair<const Moment*, const char*>> stops;
  for (const Moment& moment : kMoments)
    for (const char* signal : {"TERM", "HUP", "INT"}) stops.emplace_back(&moment, signal);
  std::vector<std::string> faults(stops.size());
  inParallel(stops.size(), [&](std::size_t i) {
    Scratch scratch;
    layOutDatedRun(scratch);
    scratch.write("OUT/TODAY.HTM", "yesterday's page\r\n");
    stoppedPage(scratch, *stops[i].first, stops[i].second);
    std::string left = scratch.read("OUT/TODAY.HTM").value_or("(none)");
    if (left != page && left != "yesterday's page\r\n") faults[i] += " a page half made;";
    for (const std::string& temporary : temporariesOf(scratch)) faults[i] += " " + temporary + " left;";
  });
  for (std::size_t i = 0; i < stops.size(); ++i)
    EXPECT_EQ(faults[i], "") << "SIG" << stops[i].second << " while " << stops[i].first->name;
}

TEST_F(StoppedPage, WhatAKilledRunLeftIsNamedAndRemovedByTheNext) {
  const struct {
    std::vector<std::string> next;
    const char* says;  // the line that names what was left, its name after it
  } cases[] = {
      {{"--html", "07/04", "--output", "OUT/TODAY.HTM"}, "almanac: removed "},
      {{"--check"}, "/OUT/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.next[0]);
    Scratch scratch;
    layOutDatedRun(scratch);
    scratch.write("OUT/TODAY.HTM", "yesterday's page\r\n");
    stoppedPage(scratch, kMoments[0], "KILL");
    std::vector<std::string> left = temporariesOf(scratch);
    ASSERT_EQ(left.size(), 1u) << "a run killed while it flushes its temporary file leaves it";
    EXPECT_EQ(scratch.read("OUT/TODAY.HTM"), "yesterday's page\r\n");
    // A temporary file of a program that still runs is its own: this one's.
    scratch.write("OUT/.TODAY.HTM.1.2", "another's\r\n");

    Outcome next = almanac(scratch, c.next);
    EXPECT_NE(next.output.find(c.says + left[0]), std::string::npos) << next.output;
    EXPECT_NE(next.output.find("killed"), std::string::npos) << next.output;
    EXPECT_EQ(temporariesOf(scratch), std::vector<std::string>{".TODAY.HTM.1.2"});
    if (c.next[0] != "--html") continue;
    EXPECT_EQ(next.status, 0);
    EXPECT_EQ(next.output, "almanac: removed " + left[0] +
                               " beside OUT/TODAY.HTM, left by a program that was killed while it wrote the page\n");
    EXPECT_EQ(scratch.read("OUT/TODAY.HTM"), almanac(scratch, {"--html", "07/04"}).output);
  }
}

}  // namespace
}  // namespace almanac::e2e
