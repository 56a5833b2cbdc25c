// The console as the operator sees it: standard output redirected to a file,
// and the built program on a real 80 x 25 terminal inside tmux.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <cstdio>
#include <functional>
#include <regex>
#include <string>
#include <thread>

#include "support/harness.h"
#include "support/expected_panel.h"
#include "support/screen_model.h"
#include "support/shared_clock.h"

namespace almanac::e2e {
namespace {

using test::labelledRow;
using test::ScreenModel;

constexpr const char* kConfiguration =
    "\"Terminal test board\"\r\n\"Sysop\"\r\n1\r\n\"OUT\\\"\r\n\"PAGE\"\r\n\"\"\r\n\"6\"\r\n\"3\"\r\n"
    "\"ANS\"\r\n\"ASC\"\r\n\"Bye\"\r\n0\r\n";
constexpr const char* kJuly = "B0704 Someone born today, 1900\r\nE0704 Something that happened today, 1950\r\n";

void writeRunFiles(const Scratch& scratch) {
  scratch.write("ALMANAC.CFG", kConfiguration);
  scratch.write("JUL.DAT", kJuly);
  scratch.makeDirectory("OUT");
}

std::string quoted(const std::string& text) { return "'" + text + "'"; }

/// What the shell command writes on its standard output.
std::string outputOf(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    while (std::size_t count = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, count);
    pclose(pipe);
  }
  return output;
}

using namespace std::chrono_literals;

bool eventually(const std::function<bool()>& done, std::chrono::milliseconds patience = 10s) {
  auto deadline = std::chrono::steady_clock::now() + patience;
  while (std::chrono::steady_clock::now() < deadline) {
    if (done()) return true;
    std::this_thread::sleep_for(20ms);
  }
  return done();
}

/// A tmux server of its own, on the socket `socket`, with one pane of 80
/// columns and `rows` rows running a shell script.
class Pane {
 public:
  Pane(const std::string& socket, const std::string& script, int rows = ScreenModel::kRows) : socket_(socket) {
    tmux("new-session -d -s almanac -x 80 -y " + std::to_string(rows) + " " + quoted("sh " + script));
  }
  ~Pane() { tmux("kill-server"); }
  Pane(const Pane&) = delete;
  Pane& operator=(const Pane&) = delete;

  ScreenModel screen() const {
    ScreenModel model;
    model.loadCapture(tmux("capture-pane -p -e -N -t almanac"));
    return model;
  }
  /// "width height", or "row column" of the cursor counted from 0.
  std::string show(const std::string& format) const { return tmux("display-message -p -t almanac " + quoted(format)); }
  /// A key in tmux's naming: "x", "C-c".
  void sendKey(const std::string& key) const { tmux("send-keys -t almanac " + key); }
  /// The settings of the pane's terminal as `stty -g` writes them.
  std::string terminalSettings() const {
    std::string terminal = show("#{pane_tty}");
    return outputOf("stty -g < " + quoted(terminal.substr(0, terminal.find('\n'))));
  }

 private:
  std::string tmux(const std::string& arguments) const {
    return outputOf("env -u TMUX " + quoted(kTools.tmux.value_or("tmux")) + " -f /dev/null -S " + quoted(socket_) +
                    " " + arguments);
  }

  std::string socket_;
};

/// A run of the built almanac on a terminal: the screen full of rows before
/// it, its exit status and the terminal's settings written out after it. The
/// shell outlives a Ctrl-C that ends the run, and the run's process number is
/// kept in almanac.pid.
class TerminalRun {
 public:
  /// `input` is a redirection of the program's standard input, or empty; a
  /// pane of `rows` rows; with `markEnd` the shell writes "after" where the
  /// cursor was left once the run has ended.
  explicit TerminalRun(const std::string& input = "", int rows = ScreenModel::kRows, bool markEnd = false)
      : pane_(scratch_.hostPath("tmux.socket"), script(input, markEnd), rows) {}

  Scratch& scratch() { return scratch_; }
  Pane& pane() { return pane_; }
  bool ended() const { return scratch_.read("status").has_value(); }
  std::string status() const { return scratch_.read("status").value_or("not ended"); }
  bool settingsKept() const { return scratch_.read("stty.before") == scratch_.read("stty.after"); }

  void start() const { scratch_.write("go", ""); }
  /// Sends the signal to the run, once it has started.
  bool signal(int number) const {
    if (!eventually([&] { return scratch_.read("almanac.pid").has_value(); })) return false;
    pid_t run = std::stoi(*scratch_.read("almanac.pid"));
    return run > 0 && kill(run, number) == 0;
  }
  /// The scrolling region, "top bottom" counted from 0.
  std::string scrollingRegion() const { return pane_.show("#{scroll_region_upper} #{scroll_region_lower}"); }

 private:
  std::string script(const std::string& input, bool markEnd) {
    std::string bin = ALMANAC_BIN_DIR;
    std::string text = "cd " + quoted(scratch_.path()) + "\nstty -g > stty.before\ntrap : INT\n";
    for (int row = 1; row < ScreenModel::kRows; ++row) text += "printf '%s\\n' " + quoted(labelledRow("before", row)) + "\n";
    text += "printf '%s' " + quoted(labelledRow("before", ScreenModel::kRows)) + "\n";
    // The test writes its files while the pane starts; the run waits for them.
    text += "while [ ! -e go ]; do sleep 0.02; done\n";
    text += "PATH=" + quoted(scratch_.hostPath("bin") + ":" + bin + ":/usr/bin:/bin") +
            " TZ=UTC ASAN_OPTIONS=verify_asan_link_order=0 LD_PRELOAD=" + quoted(kTools.faketimeLibrary.value_or("")) +
            " FAKETIME='@1994-07-04 12:00:00' FAKETIME_SHARED=" + quoted(clock_.names()) +
            " sh -c 'echo $$ > almanac.pid; exec \"$0\"' " + quoted(bin + "/almanac") + " " + input + "\n";
    text += "code=$?\nstty -g > stty.after\necho $code > status.new\nmv status.new status\n";
    if (markEnd) text += "printf after\n";
    text += "exec sleep 60\n";
    scratch_.write("pane.sh", text);
    return scratch_.hostPath("pane.sh");
  }

  SharedClock clock_;  // before the pane, whose script names it
  Scratch scratch_;
  Pane pane_;
};

class TerminalEndToEnd : public testing::Test {
 protected:
  void SetUp() override {
    if (!kTools.tmux) GTEST_SKIP() << "tmux was not found when the build was configured";
  }
};

TEST_F(TerminalEndToEnd, RedirectedToAFileTheStartScreenIsFifteenLinesAndNothingElse) {
  Scratch scratch;
  writeRunFiles(scratch);
  scratch.writeProgram("to-file", "#!/bin/sh\nexec " + quoted(builtProgram("almanac")) + " > SCREEN.TXT\n");
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    Outcome outcome = scratch.run(scratch.hostPath("to-file"));
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.output, "");
    EXPECT_EQ(scratch.read("SCREEN.TXT"), test::panelAsFileBytes());
  }
}

TEST_F(TerminalEndToEnd, ThePanelIsDrawnOverWhatTheWeekdayProgramPrinted) {
  TerminalRun run;
  writeRunFiles(run.scratch());
  // A weekday program that also prints: full rows 1 to 18.
  std::string weekday = "#!/bin/sh\n";
  for (int row = 1; row <= 18; ++row) weekday += "printf '%s\\r\\n' " + quoted(labelledRow("weekday", row)) + "\n";
  weekday += "printf '1\\r\\n' > WEEKDAY.DAT\n";
  run.scratch().writeProgram("bin/weekday", weekday);
  ASSERT_EQ(run.pane().show("#{pane_width} #{pane_height}"), "80 25\n");
  run.start();
  ASSERT_TRUE(eventually([&] { return run.ended(); })) << "the run did not end";
  EXPECT_EQ(run.status(), "0\n");

  ScreenModel screen = run.pane().screen();
  test::expectPanelOn(screen);
  for (int row = 1; row <= 3; ++row) EXPECT_EQ(screen.text(row), labelledRow("weekday", row));
  for (int row = test::kPanelTop; row <= test::kPanelBottom; ++row)
    EXPECT_EQ(screen.text(row).substr(76), labelledRow("weekday", row).substr(76)) << "row " << row;
  for (int row = 19; row <= 24; ++row) EXPECT_EQ(screen.text(row), std::string(80, ' ')) << "row " << row;
  EXPECT_EQ(screen.text(25), labelledRow("before", 25));
  EXPECT_EQ(run.pane().show("#{cursor_y} #{cursor_x}"), "18 0\n");
  EXPECT_TRUE(run.settingsKept());
}

const std::regex kFileNotFound("File not found in module ALMANAC  at address [0-9A-F]{4}:[0-9A-F]{4} *");
constexpr const char* kHitAnyKey = "Hit any key to return to system";

TEST_F(TerminalEndToEnd, AFatalFailureWaitsForOneKeyAndEndsWithStatus255) {
  // Break checking is off for the run, so Ctrl-C is a key like any other.
  for (const char* key : {"x", "C-c"}) {
    SCOPED_TRACE(key);
    TerminalRun run;
    run.start();
    ASSERT_TRUE(eventually([&] { return run.pane().screen().text(4).starts_with(kHitAnyKey); }))
        << "no key prompt:\n"
        << run.pane().screen().text(2);
    ScreenModel screen = run.pane().screen();
    EXPECT_EQ(screen.text(1), std::string(80, ' '));
    EXPECT_TRUE(std::regex_match(screen.text(2), kFileNotFound)) << screen.text(2);
    EXPECT_EQ(screen.text(3), std::string(80, ' '));

    // Waiting for the key, the run has put the terminal in a mode of its own.
    std::string before = run.scratch().read("stty.before").value_or("");
    ASSERT_TRUE(eventually([&] { return run.pane().terminalSettings() != before; })) << "the run did not wait";
    EXPECT_FALSE(run.ended()) << "the run ended without a key";
    // A key typed during the brief pause before the wait is thrown away, so
    // keep typing until the run takes one.
    ASSERT_TRUE(eventually([&] {
      run.pane().sendKey(key);
      return eventually([&] { return run.ended(); }, 1s);
    }));
    EXPECT_EQ(run.status(), "255\n");
    screen = run.pane().screen();
    EXPECT_EQ(screen.text(4), kHitAnyKey + std::string(80 - 31, ' ')) << "the key was echoed";
    EXPECT_EQ(run.pane().show("#{cursor_y} #{cursor_x}"), "4 0\n");
    EXPECT_TRUE(run.settingsKept());
  }
}

TEST_F(TerminalEndToEnd, AFatalFailureWithInputFromDevNullDoesNotWait) {
  TerminalRun run("< /dev/null");
  run.start();
  ASSERT_TRUE(eventually([&] { return run.ended(); })) << "the run waited";
  EXPECT_EQ(run.status(), "255\n");
  ScreenModel screen = run.pane().screen();
  EXPECT_TRUE(std::regex_match(screen.text(2), kFileNotFound)) << screen.text(2);
  for (int row = 3; row <= 24; ++row) EXPECT_EQ(screen.text(row), std::string(80, ' ')) << "row " << row;
}

}  // namespace
}  // namespace almanac::e2e

namespace almanac::e2e {
namespace {

TEST_F(TerminalEndToEnd, TheColourScreenFileDrawsItsPageWhateverTheOrderOfTheMonthFile) {
  Scratch scratch;
  writeRunFiles(scratch);
  scratch.write("JUL.DAT",
                "C0704  Fourth of July\r\nE0704 Second event\r\nB0704 First born\r\nB0705 Not today\r\n"
                "E0704 Third event\r\nB0704 Second born\r\nB0704 Third born\r\nB0704 Fourth born\r\n"
                "B0704 Fifth born\r\nB0704 Sixth born, never shown\r\n");
  ASSERT_EQ(scratch.run(builtProgram("almanac")).status, 0);
  scratch.write("pane.sh", "cd " + quoted(scratch.path()) + "\ncat OUT/PAGE.ANS\ntouch shown\nexec sleep 60\n");
  Pane pane(scratch.hostPath("tmux.socket"), scratch.hostPath("pane.sh"));
  ASSERT_TRUE(eventually([&] { return scratch.read("shown").has_value(); })) << "cat did not end";

  ScreenModel screen = pane.screen();
  auto row = [&](int number, const std::string& text) {
    EXPECT_EQ(screen.text(number), text + std::string(80 - text.size(), ' ')) << "row " << number;
  };
  row(1, "BIRTHDAYS ON THIS DATE!");
  row(2, std::string(23, '*'));
  row(3, " First born");
  row(4, " Second born");
  row(5, " Third born");
  row(6, " Fourth born");
  row(7, " Fifth born");
  row(8, "");
  row(9, "HISTORICAL EVENTS ON THIS DATE!");
  row(10, std::string(31, '*'));
  row(11, " Second event");
  row(12, " Third event");
  row(17, "CELEBRATIONS!");
  row(18, std::string(13, '*'));
  row(19, "Fourth of July");
  row(21, "Made daily by Almanac 1.02");
  row(22, "Bye");
  // headings in colour digit 6, entries in 3, both bright, on black
  test::Attributes heading{36, 40, false, true}, entry{33, 40, false, true};
  EXPECT_EQ(screen.cell(1, 1).attributes, heading);
  EXPECT_EQ(screen.cell(17, 1).attributes, heading);
  EXPECT_EQ(screen.cell(3, 2).attributes, entry);
  EXPECT_EQ(screen.cell(19, 1).attributes, entry);
}

}  // namespace
}  // namespace almanac::e2e

namespace almanac::e2e {
namespace {

TEST_F(TerminalEndToEnd, ASignalAtTheKeyWaitGivesTheTerminalBack) {
  for (int number : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(number));
    TerminalRun run("", ScreenModel::kRows, true);  // no ALMANAC.CFG: the run stops and waits for a key
    ASSERT_TRUE(eventually([&] { return !run.scratch().read("stty.before").value_or("").empty(); }));
    std::string before = *run.scratch().read("stty.before");
    run.start();
    ASSERT_TRUE(eventually([&] { return run.pane().terminalSettings() != before; })) << "the run did not wait";
    ASSERT_TRUE(run.signal(number));
    ASSERT_TRUE(eventually([&] { return run.ended(); })) << "the signal did not end the run";

    EXPECT_EQ(run.status(), std::to_string(128 + number) + "\n");
    EXPECT_TRUE(run.settingsKept()) << "line mode and echo were not put back";
    EXPECT_EQ(run.scrollingRegion(), "0 24\n");
    // The shell writes "after" once the run has ended, below its own word on
    // how it ended: in the terminal's own colours.
    int after = 0;
    ASSERT_TRUE(eventually([&] {
      ScreenModel screen = run.pane().screen();
      for (int row = 5; row <= ScreenModel::kRows && !after; ++row)
        if (screen.text(row).starts_with("after")) after = row;
      return after != 0;
    })) << [&] { std::string all; for (int r = 1; r <= 25; ++r) all += run.pane().screen().text(r) + "|\n"; return all; }();
    EXPECT_TRUE(run.pane().screen().text(4).starts_with(kHitAnyKey));
    EXPECT_EQ(run.pane().screen().cell(after, 1).attributes, test::Attributes{}) << "the run's colours stayed";
  }
}

TEST_F(TerminalEndToEnd, AnInterruptDuringTheRunGivesATallTerminalItsWholeScreenBack) {
  TerminalRun run("", 50);
  writeRunFiles(run.scratch());
  run.scratch().writeProgram("bin/weekday", "#!/bin/sh\ntouch weekday.started\nexec sleep 30\n");
  run.start();
  ASSERT_TRUE(eventually([&] { return run.scratch().read("weekday.started").has_value(); }));
  EXPECT_EQ(run.scrollingRegion(), "0 23\n") << "the run keeps row 25 apart while it runs";
  run.pane().sendKey("C-c");
  ASSERT_TRUE(eventually([&] { return run.ended(); })) << "Ctrl-C did not end the run";

  EXPECT_EQ(run.status(), "130\n");
  EXPECT_EQ(run.scrollingRegion(), "0 49\n");
  EXPECT_TRUE(run.settingsKept());
}

}  // namespace
}  // namespace almanac::e2e
