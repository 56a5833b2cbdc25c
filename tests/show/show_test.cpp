// almanac --show is the run's own steps on the sandbox host: it stops where a
// run stops, and says how and where.
#include "show/show.h"

#include <gtest/gtest.h>

#include "run/run.h"
#include "support/fake_host.h"

namespace almanac::test {
namespace {

/// JUL.DAT of `count` lines of 98 bytes, the last of them 4 July's.
std::string julyOf98ByteLines(int count) {
  std::string file;
  for (int i = 1; i < count; ++i) file += "E0701 " + std::string(90, 'x') + "\r\n";
  return file + "B0704 " + std::string(90, 'y') + "\r\n";
}

void layOut(FakeHost& host, int lines) {
  Configuration config = sampleConfiguration();
  config.baseName = "Today";
  layOutRun(host, config, julyOf98ByteLines(lines));
  host.addProgram("WEEKDAY.EXE");
}

TEST(Show, StopsWhereTheRunStopsAtTheEdgeOfTheTextStore) {
  const struct {
    int lines;
    const char* stop;  // what --show says, empty when the run ends
  } cases[] = {
      {507, ""},
      // the month file fits; the previous name and the output buffers do not
      {508, "almanac: a run on 07-04-1994 stops with \"Out of string space\" at step 9 (open outputs)\n"},
      {519, "almanac: a run on 07-04-1994 stops with \"Out of string space\" at step 7 (load)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    FakeHost ran;
    layOut(ran, c.lines);
    FakeHost shown;
    layOut(shown, c.lines);
    auto before = shown.files();
    int status = runShow(shown, {1994, 7, 4, 1});
    EXPECT_EQ(shown.errorOutput(), c.stop);
    EXPECT_EQ(shown.files(), before);
    if (*c.stop) {
      EXPECT_EQ(status, 1);
      EXPECT_EQ(shown.output(), "");
      EXPECT_EQ(runAlmanac(ran), 255);
    } else {
      EXPECT_EQ(status, 0);
      ASSERT_EQ(runAlmanac(ran), 0);
      EXPECT_EQ(shown.output(), ran.file(inWork("OUT\\070494.CLR")));
    }
  }
}

}  // namespace
}  // namespace almanac::test
