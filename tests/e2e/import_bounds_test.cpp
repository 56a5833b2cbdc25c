// almanac-import given more than it can use, short of memory, or stopped
// while it writes: it refuses a calendar file or a day past its limit by
// name, ends every shortage with its own message, and a stop leaves the old
// year or the new one whole, with no temporary file.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/harness.h"
#include "support/named_case.h"

namespace almanac::e2e {
namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
// The two tests that cap the importer's address space skip themselves when this is true; the
// others run in either build.
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                               "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

/// The importer with `arguments`, its messages in the output.
Environment importing(const std::vector<std::string>& arguments) {
  // The shell takes the first word after its script as $0 and the rest as $@, so the program's
  // path has to come before `arguments`. With exec the importer replaces the shell, and the status
  // a test sees is the importer's own.
  Environment environment;
  environment.arguments = {"-c", "exec \"$0\" \"$@\" 2>&1", builtProgram("almanac-import")};
  environment.arguments.insert(environment.arguments.end(), arguments.begin(), arguments.end());
  environment.timeLimit = std::chrono::seconds(60);
  return environment;
}

// The months that have a file at the top of `scratch`, in calendar order; files below OUT/ are not
// counted. An empty result means that no month was written there.
std::vector<std::string> monthFilesIn(const Scratch& scratch) {
  std::vector<std::string> found;
  for (const char* month : kMonths)
    if (scratch.read(std::string(month) + ".DAT")) found.push_back(month);
  return found;
}

struct OversizedCase : NamedCase {
  std::uintmax_t size;
  bool included;  // reached through an #include of the file given
};

// The limit is 1048576 bytes, 1 << 20, so OneByteTooMany at 1048577 is the smallest size refused.
// The 64 GiB file is 32 times the address space the test allows and cannot be held in memory
// whole.
const OversizedCase kOversized[] = {
    {{"OneGigabyte"}, std::uintmax_t{1} << 30, false},
    {{"SixtyFourGigabytesIncluded"}, std::uintmax_t{64} << 30, true},
    {{"OneByteTooMany"}, (std::uintmax_t{1} << 20) + 1, false},
};

class OversizedCalendarFile : public testing::TestWithParam<OversizedCase> {};

TEST_P(OversizedCalendarFile, IsRefusedByNameInLittleMemory) {
  if (kSanitized) GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
  Scratch scratch;
  scratch.write("huge.cal", "");
  // Growing the empty file sets its length without writing data, so on a file system with sparse
  // files even 64 GiB takes almost no disk space.
  fs::resize_file(scratch.hostPath("huge.cal"), GetParam().size);
  // The entry before the #include is a good one: an importer that wrote months as it read would
  // leave a JUL.DAT, which the last check would find. The cases that are not included leave
  // top.cal unused.
  scratch.write("top.cal", "07/04\tNathaniel Hawthorne, 1804\n#include \"huge.cal\"\n");
  Environment environment = importing({"--birthdays", GetParam().included ? "top.cal" : "huge.cal"});
  environment.addressSpaceLimit = std::uint64_t{2} << 30;

  Outcome outcome = scratch.run("/bin/sh", environment);

  EXPECT_EQ(outcome.status, 1) << outcome.output;
  EXPECT_NE(outcome.output.find("almanac-import: "), std::string::npos) << outcome.output;
  // The name must be that of the file that is too large, even when the command line gave only
  // top.cal.
  EXPECT_NE(outcome.output.find("huge.cal: larger than 1048576 bytes"), std::string::npos) << outcome.output;
  EXPECT_EQ(monthFilesIn(scratch), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(E2e, OversizedCalendarFile, testing::ValuesIn(kOversized), caseName<OversizedCase>);

/// A calendar file of `count` lines of 4 July.
std::string linesOfOneDay(int count) {
  std::string file;
  // The number makes each line of the day different from the others.
  for (int i = 1; i <= count; ++i) file += "07/04\tEntry " + std::to_string(i) + "\n";
  return file;
}

TEST(ImportBounds, RefusesTheLineThatGivesADayMoreThanAThousandLines) {
  Scratch scratch;
  scratch.write("full.cal", linesOfOneDay(1000));
  scratch.write("over.cal", "07/04\tOne more\n");
  // Exactly 1000 lines must be accepted; otherwise the refusal below could come from a lower
  // limit.
  ASSERT_EQ(scratch.run("/bin/sh", importing({"--events", "full.cal", "--force"})).status, 0);

  // The 1000 events and the one birthday make 1001 lines for 07/04, so the limit counts a day's
  // lines across files and kinds. The message blames over.cal:1, the line that crosses it, not the
  // file that filled the day.
  Outcome outcome = scratch.run("/bin/sh", importing({"--events", "full.cal", "--birthdays", "over.cal", "--force"}));

  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.output, "almanac-import: over.cal:1: more than 1000 lines for 07/04, the most a day may have\n");
}

/// A year of calendar lines: ten for each day.
std::string aYear() {
  std::string file;
  // Days stop at 28, which every month has, so no table of month lengths is needed. That gives 12
  // * 28 * 10 = 3360 lines, 280 for each month, and all twelve month files get entries.
  for (int month = 1; month <= 12; ++month)
    for (int day = 1; day <= 28; ++day)
      for (int i = 0; i < 10; ++i)
        file += std::to_string(month) + "/" + std::to_string(day) + "\tEntry " + std::to_string(i) + " of the day\n";
  return file;
}

TEST(ImportBounds, ShortOfMemoryEndsWithItsOwnMessage) {
  if (kSanitized) GTEST_SKIP() << "the address sanitizer needs more address space than any limit leaves";
  Scratch scratch;
  scratch.write("year.cal", aYear());
  int outOfMemory = 0;
  bool started = false;
  // 77 runs, from 2,000,000 to 40,000,000 bytes in steps of 500,000. The shell's ulimit -v counts
  // in KiB, so the first limit is passed as 2000000 / 1024 = 1953.
  for (std::uint64_t limit = 2'000'000; limit <= 40'000'000; limit += 500'000) {
    SCOPED_TRACE("limit " + std::to_string(limit));
    Environment environment;
    environment.arguments = {"-c", "ulimit -v " + std::to_string(limit / 1024) + " && exec \"$0\" \"$@\" 2>&1",
                             builtProgram("almanac-import"), "--events", "year.cal", "--force", "--output", "OUT"};
    // All limits share one scratch directory; a fresh OUT keeps the files of one run from meeting
    // the next.
    fs::remove_all(scratch.hostPath("OUT"));
    scratch.makeDirectory("OUT");
    Outcome outcome = scratch.run("/bin/sh", environment);
    // Below the first limit it starts at, the loader or the C library's
    // start-up died before the program's own code ran.
    bool neverReachedMain = outcome.status == 127 || (outcome.status != 0 && outcome.output.empty()) ||
                            outcome.output.find("error while loading") != std::string::npos;
    // `started` is never reset, so a silent death is excused only below the first limit that lets
    // the program run. At a higher limit, status 127 fails the assertion below, and status 1
    // without output fails the comparison of the message.
    if (!started && neverReachedMain) continue;
    started = true;
    ASSERT_TRUE(outcome.status == 0 || outcome.status == 1) << outcome.status << "\n" << outcome.output;
    if (outcome.status == 1) {
      ++outOfMemory;
      EXPECT_EQ(outcome.output, "almanac-import: out of memory\n");
    }
  }
  // Without this the test would pass if every limit that lets the program start were also enough
  // for the whole import.
  EXPECT_GT(outOfMemory, 0) << "no limit left the import short of memory";
}

/// The import of a year over an old one, stopped by `signal` at moments
/// spread over its whole length.
class StoppedImport : public testing::TestWithParam<int> {
 protected:
  // One undisturbed import supplies both things the stopped ones are measured against: how long a
  // run takes and the exact bytes of each new month file. If it fails, the assertion ends the
  // set-up and the test body does not run.
  void SetUp() override {
    source_.write("year.cal", aYear());
    Scratch reference;
    reference.makeDirectory("OUT");
    auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(reference.run(builtProgram("almanac-import"), arguments()).status, 0);
    length_ = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    // Dereferencing the result relies on aYear() giving each month entries, so that each of the
    // twelve files exists.
    for (const char* month : kMonths) newYear_[month] = *reference.read(std::string("OUT/") + month + ".DAT");
  }

  Environment arguments() const {
    Environment environment;
    // The calendar file is named by its host path because the import runs in another Scratch than
    // the one holding it; OUT is relative and so belongs to whichever Scratch runs the program.
    environment.arguments = {"--events", source_.hostPath("year.cal"), "--force", "--output", "OUT"};
    return environment;
  }

  Scratch source_;
  std::chrono::microseconds length_{};
  std::map<std::string, std::string> newYear_;
};

TEST_P(StoppedImport, LeavesOneYearWholeAndNoTemporaryFile) {
  constexpr int kMoments = 120;
  int oldYears = 0, newYears = 0;
  for (int moment = 0; moment < kMoments; ++moment) {
    Scratch board;
    board.makeDirectory("OUT");
    // Each month starts with a known old file, so afterwards it can be told as old, new or
    // neither.
    for (const char* month : kMonths) board.write(std::string("OUT/") + month + ".DAT", "old\r\n");
    Environment environment = arguments();
    // The divisor is 100, so moment 50 falls at half the measured length, 100 at its end and 119
    // at 1.19 times it. With a length of 20,000 us the steps are 200 us. The 19 moments past the
    // end give slower runs time to finish. Multiplying first keeps the rounding from adding up.
    environment.killAfter = length_ * moment / (kMoments - 20);
    environment.killSignal = GetParam();
    board.run(builtProgram("almanac-import"), environment);

    std::size_t old = 0, made = 0;
    for (const char* month : kMonths) {
      std::optional<std::string> bytes = board.read(std::string("OUT/") + month + ".DAT");
      // A file that is missing or cut short equals neither text and adds to neither count, so
      // neither can reach 12.
      old += bytes == "old\r\n";
      made += bytes == newYear_[month];
    }
    EXPECT_TRUE(old == 12 || made == 12) << "stopped after " << environment.killAfter->count() << " us: " << old
                                         << " old month files, " << made << " new";
    // The importer's temporary files have names that begin with a dot, such as
    // OUT/.JUL.DAT.999999999.1 in the test below.
    for (const std::string& entry : board.tree())
      EXPECT_FALSE(entry.starts_with("OUT/.")) << entry << " left, stopped after " << environment.killAfter->count()
                                               << " us";
    oldYears += old == 12;
    newYears += made == 12;
  }
  // Both results have to occur, or the moments did not reach from before the change of years to
  // after it.
  EXPECT_GT(oldYears, 0);
  EXPECT_GT(newYears, 0);
}

// sigabbrev_np gives the name without its SIG, such as TERM, which is a valid test name. A program
// can catch all three signals and clean up.
INSTANTIATE_TEST_SUITE_P(E2e, StoppedImport, testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const testing::TestParamInfo<int>& info) { return std::string(sigabbrev_np(info.param)); });

TEST(ImportBounds, TheNextImportRemovesWhatAKilledOneLeft) {
  Scratch board;
  board.makeDirectory("OUT");
  board.write("OUT/.JUL.DAT.999999999.1", "half a month");  // no process has that number
  // Process 1 exists on any running Linux system, so this file must count as in use and stay.
  board.write("OUT/.JUL.DAT.1.1", "of a process still running");
  board.write("year.cal", aYear());

  Outcome outcome = board.run("/bin/sh", importing({"--events", "year.cal", "--output", "OUT"}));

  EXPECT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_NE(outcome.output.find("almanac-import: removed OUT/.JUL.DAT.999999999.1, left by an import that was "
                                "killed\n"),
            std::string::npos)
      << outcome.output;
  EXPECT_FALSE(board.read("OUT/.JUL.DAT.999999999.1"));
  EXPECT_TRUE(board.read("OUT/.JUL.DAT.1.1"));
}

TEST(ImportBounds, NeitherWritesADeviceNorReplacesIt) {
  Scratch board;
  board.makeDirectory("OUT");
  // Device 1, 3 is the null device on Linux: writes to it succeed and vanish, so an import that
  // wrote there would seem to have worked.
  if (mknod(board.hostPath("OUT/JUL.DAT").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
    GTEST_SKIP() << "making a device node needs root";
  board.write("year.cal", aYear());

  Outcome outcome = board.run("/bin/sh", importing({"--events", "year.cal", "--output", "OUT", "--force"}));

  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.output, "almanac-import: OUT/JUL.DAT is a device, not a month file\n");
  // The other eleven months had nothing in their way, yet none may appear: the device has to stop
  // the import before it puts any month file in place.
  EXPECT_EQ(board.tree(), (std::vector<std::string>{"OUT/", "OUT/JUL.DAT", "year.cal"}));
}

}  // namespace
}  // namespace almanac::e2e
