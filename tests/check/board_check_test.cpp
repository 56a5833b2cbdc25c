/*
 * Runs checkBoard on a fake host without a configuration and compares the whole list of finding
 * lines, so a finding too many fails a test just as a missing one does. One test takes the
 * directory lock away; the other refuses the writing of the weekday file and varies what that file
 * holds.
 */
#include "check/board_check.h"

#include <gtest/gtest.h>

#include "support/fake_host.h"

namespace almanac {
namespace {

using test::inWork;

// The reason and the remedy given here come back word for word in the line the weekday test
// expects, so the two must change together.
const WriteRefusal kSticky{FailureKind::AccessError, "/srv/bbs/WEEKDAY.DAT",
                           "it is root's, in a sticky directory of root's: bbs may not replace it",
                           "chown -R bbs /srv/bbs"};

std::vector<std::string> findingLines(test::FakeHost& host) {
  Findings findings;
  checkBoard(host, std::nullopt, findings);
  std::vector<std::string> lines;
  for (const Finding& finding : findings.all()) lines.push_back(findingLine(finding));
  return lines;
}

TEST(BoardCheck, SaysWhenTheDirectoryLockCannotBeTaken) {
  test::FakeHost host;
  // The untouched host gives no finding, so the line expected below comes from the lock alone.
  EXPECT_TRUE(findingLines(host).empty());
  host.setLockable(false);
  EXPECT_EQ(findingLines(host),
            std::vector<std::string>{
                "the board directory C:\\WORK\\: note: the lock that keeps a second run out cannot be taken there (a "
                "file system without locks, or a directory the running user cannot read); runs started at once are "
                "not kept apart, and write the same pages together"});
}

TEST(BoardCheck, NamesWhatARunMakesOfAWeekdayFileTheWeekdayProgramCannotReplace) {
  struct Case {
    const char* file;  // nullptr: none
    std::string effect;
  };
  // Today is weekday 1 here: a file holding 1 is right today and wrong from tomorrow, while 5 is
  // wrong at once.
  for (const Case& c : {Case{"1\r\n", "a run takes the weekday it holds, 1, today's, and the same on every later day"},
                        Case{"5\r\n", "a run takes weekday 5, not today's 1, and chooses the weekday celebrations of "
                                      "another day"},
                        Case{"", "a run stops reading it with \"Input past end of file\""},
                        Case{nullptr, "a run stops reading it with \"File not found\""}}) {
    // Each case gets a new host, as the last one needs the file to be absent.
    test::FakeHost host;
    host.addProgram("WEEKDAY.EXE");
    if (c.file) host.setFile(inWork("WEEKDAY.DAT"), c.file);
    host.refuseWriting(inWork("WEEKDAY.DAT"), kSticky);
    EXPECT_EQ(findingLines(host),
              std::vector<std::string>{"the weekday program's file C:\\WORK\\WEEKDAY.DAT (on this host "
                                       "C:\\WORK\\WEEKDAY.DAT): it is root's, in a sticky directory of root's: bbs "
                                       "may not replace it; fix: chown -R bbs /srv/bbs; the weekday program leaves it "
                                       "as it is; " +
                                       c.effect})
        << (c.file ? c.file : "no file");
  }
}

}  // namespace
}  // namespace almanac
