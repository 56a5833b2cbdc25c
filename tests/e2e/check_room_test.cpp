// --check on a board whose output or board directory is on a file system
// without room, a small one filled first: it names the directory with what a
// run needs there and what is free, and the stop; the run then stops there.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/almanac_setup.h"
#include "support/harness.h"
#include "support/named_case.h"
#include "support/root_only.h"
#include "support/verdicts.h"

namespace almanac::e2e {
namespace {

namespace fs = std::filesystem;

/// A file system of its own at a directory, as long as the object lives.
class SmallDisk {
 public:
  SmallDisk(const std::string& at, const std::string& options) : at_(at) {
    if (mount("tmpfs", at.c_str(), "tmpfs", 0, options.c_str()) != 0) error_ = std::strerror(errno);
  }
  ~SmallDisk() {
    if (error_.empty()) umount2(at_.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  /// Why it could not be mounted; empty when it was.
  const std::string& error() const { return error_; }

 private:
  std::string at_;
  std::string error_;
};

/// Fills the file system of `directory`: one file of its every free block,
/// then empty files in its every free inode, as far as `inodes` says.
void fill(const std::string& directory, bool inodes) {
  std::ofstream filler(directory + "/FILLER.BIN", std::ios::binary);
  std::string block(4096, 'x');
  while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
  }
  if (!inodes) return;
  for (int i = 0;; ++i) {
    std::ofstream empty(directory + "/EMPTY" + std::to_string(i));
    if (!empty) break;
  }
}

struct RoomCase : NamedCase {
  const char* disk;  // below the board directory: "" for the board directory itself
  bool inodes;       // the inodes filled too, not only the blocks
  const char* what;  // part of --check's finding
};

const RoomCase kCases[] = {
    {{"OutputDirectoryWithoutBlocks"}, "OUT", false, "a run needs 4,096 bytes"},
    {{"OutputDirectoryWithoutInodes"}, "OUT", true, "and room for 0 files are free to"},
    {{"BoardDirectoryWithoutBlocks"}, "", false, "a run needs 4,096 bytes"},
};

class CheckRoom : public test::RootOnly<testing::TestWithParam<RoomCase>> {};

TEST_P(CheckRoom, NamesTheDirectoryAndTheRunStopsWhereCheckSaid) {
  const RoomCase& room = GetParam();
  Scratch scratch;
  std::string disk = scratch.hostPath(std::string("BOARD/") + room.disk);
  fs::create_directories(disk);
  SmallDisk small(disk, "size=64k,nr_inodes=64,mode=755");
  if (!small.error().empty()) GTEST_SKIP() << "a tmpfs cannot be mounted here: " << small.error();
  layOutDatedRun(scratch, {}, "BOARD");
  fs::create_directories(scratch.hostPath("BOARD/OUT"));
  fill(disk, room.inodes);

  Environment environment;
  environment.directory = "BOARD";
  Environment checking = environment;
  checking.arguments = {"--check"};
  Outcome check = scratch.run(builtProgram("almanac"), checking);
  Outcome run = scratch.run(builtProgram("almanac"), environment);

  EXPECT_EQ(check.status, 1) << check.output;
  std::string directory = fs::weakly_canonical(disk).string();
  if (directory.back() == '/') directory.pop_back();
  EXPECT_NE(check.output.find("the directory " + directory + ": "), std::string::npos) << check.output;
  EXPECT_NE(check.output.find(room.what), std::string::npos) << check.output;
  EXPECT_NE(check.output.find("fix: make room on that file system"), std::string::npos) << check.output;
  Verdict ran = runVerdict(run);
  ASSERT_TRUE(ran.message) << "the run did not stop:\n" << run.output;
  EXPECT_EQ(checkVerdict(check), ran) << check.output << run.output;
}

INSTANTIATE_TEST_SUITE_P(Disks, CheckRoom, testing::ValuesIn(kCases), caseName<RoomCase>);

}  // namespace
}  // namespace almanac::e2e
