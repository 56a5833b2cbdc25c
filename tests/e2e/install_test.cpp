// An installed almanac: the programs in bin/, the manual pages, the example,
// the systemd units, and a dated run from a fresh directory with only that
// bin/ on PATH.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "support/almanac_setup.h"
#include "support/harness.h"

namespace almanac::e2e {
namespace {

class Installed : public ::testing::Test {
 protected:
  void SetUp() override {
    Outcome outcome = installBuiltPrograms(scratch_, "prefix");
    ASSERT_EQ(outcome.status, 0) << outcome.output;
  }

  Scratch scratch_;
};

TEST_F(Installed, PutsTheProgramsTheManualAndTheExampleInPlace) {
  for (const std::string program : {"almanac", "weekday", "fxcomp", "almanac-import"}) {
    EXPECT_EQ(access(scratch_.hostPath("prefix/bin/" + program).c_str(), X_OK), 0) << program;
    EXPECT_TRUE(scratch_.read("prefix/share/man/man1/" + program + ".1")) << program;
  }
  EXPECT_TRUE(scratch_.read("prefix/lib/systemd/system/almanac@.timer"));
  EXPECT_TRUE(scratch_.read("prefix/share/doc/almanac/example/ALMANAC.CFG"));
  EXPECT_TRUE(scratch_.read("prefix/share/doc/almanac/example/JUL.DAT"));
}

TEST_F(Installed, MakesADatedRunWithItsHelperPrograms) {
  layOutDatedRun(scratch_, {}, "board");
  Environment environment;
  environment.helpersOnPath = false;
  environment.pathDirectories = {scratch_.hostPath("prefix/bin")};
  environment.directory = "board";
  Outcome outcome = scratch_.run(scratch_.hostPath("prefix/bin/almanac"), environment);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.output.find("Bad command or file name"), std::string::npos) << outcome.output;
  EXPECT_EQ(scratch_.read("board/WEEKDAY.DAT"), "1\r\n");
  EXPECT_EQ(scratch_.read("board/YESTER.DAT"), "070494\r\n");
  EXPECT_TRUE(scratch_.read("board/OUT/070494.TFX"));
  EXPECT_TRUE(scratch_.read("board/OUT/070494.SVG")) << "the page compiler made no picture";
}

TEST_F(Installed, ManualPagesRenderWithoutWarnings) {
  if (!kTools.groff) GTEST_SKIP() << "groff was not found when the build was configured";
  for (const char* program : {"almanac", "weekday", "fxcomp", "almanac-import"}) {
    SCOPED_TRACE(program);
    // groff warns on its standard error; the shell hands that to the captured output
    Environment lint;
    lint.arguments = {"-c", "exec \"$1\" -ww -z -man \"$2\" 2>&1", "sh", *kTools.groff,
                      scratch_.hostPath("prefix/share/man/man1/" + std::string(program) + ".1")};
    Outcome outcome = scratch_.run("/bin/sh", lint);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.output, "");
  }
}

// The entries of a colour page: the lines in the example's entry colour
// (yellow) with text after it, the footer's program name aside.
int entriesOn(const std::string& page) {
  static const std::regex entry("^\x1b\\[[0-9]+;1H\x1b\\[33;40;1m.*[^ \r]", std::regex::multiline);
  return static_cast<int>(std::distance(std::sregex_iterator(page.begin(), page.end(), entry), std::sregex_iterator()));
}

TEST_F(Installed, TheExampleSetUpWithTheSystemsCalendarsShowsEntriesOnEveryDayOfTheYear) {
  if (access("/usr/share/calendar/calendar.history", R_OK) != 0) {
    GTEST_SKIP() << "the system's calendar files are missing (Debian: calendar)";
  }
  // As the README sets a board up: the installed example, its month files
  // made from the system's calendar files.
  Environment setUp;
  setUp.helpersOnPath = false;
  setUp.pathDirectories = {scratch_.hostPath("prefix/bin")};
  setUp.arguments = {"-c", "cp -R \"$1\" board && mkdir board/OUT && almanac-import --system-calendars --output board --force",
                     "sh", scratch_.hostPath("prefix/share/doc/almanac/example")};
  Outcome made = scratch_.run("/bin/sh", setUp);
  ASSERT_EQ(made.status, 0) << made.output;

  // Every day of a leap year, as its first run would show it.
  std::vector<std::string> dates;
  const int monthLengths[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int month = 1; month <= 12; ++month) {
    for (int day = 1; day <= monthLengths[month - 1]; ++day) {
      char date[32];
      std::snprintf(date, sizeof date, "2028-%02d-%02d", month, day);
      dates.push_back(date);
    }
  }
  std::vector<Outcome> pages(dates.size());
  inParallel(dates.size(), [&](std::size_t at) {
    Environment show;
    show.helpersOnPath = false;
    show.pathDirectories = {scratch_.hostPath("prefix/bin")};
    show.directory = "board";
    show.arguments = {"--show", dates[at]};
    pages[at] = scratch_.run(scratch_.hostPath("prefix/bin/almanac"), show);
  });
  for (std::size_t at = 0; at < dates.size(); ++at) {
    SCOPED_TRACE(dates[at]);
    EXPECT_EQ(pages[at].status, 0) << pages[at].output;
    EXPECT_GT(entriesOn(pages[at].output), 0) << pages[at].output;
  }
}

// The README's first command ends in example/try.sh: on days the bundled
// month files leave empty, the page it shows has entries all the same.
TEST(TryScript, ShowsTodaysPageWithEntriesOnDaysTheBundledMonthsLeaveEmpty) {
  if (access("/usr/share/calendar/calendar.history", R_OK) != 0) {
    GTEST_SKIP() << "the system's calendar files are missing (Debian: calendar)";
  }
  for (const char* date : {"2026-12-24", "2026-12-25", "2026-12-26"}) {
    SCOPED_TRACE(date);
    Scratch scratch;
    Environment tryIt;
    tryIt.date = date;
    tryIt.variables = {std::string("ALMANAC_BIN=") + ALMANAC_BIN_DIR};
    tryIt.arguments = {std::string(ALMANAC_SOURCE_DIR) + "/example/try.sh"};
    Outcome outcome = scratch.run("/bin/bash", tryIt);
    std::smatch board;
    if (std::regex_search(outcome.output, board, std::regex("Today's outputs, in (/tmp/alm[A-Za-z0-9]{6})/OUT:")))
      std::filesystem::remove_all(board[1].str());
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    EXPECT_GT(entriesOn(outcome.output), 0) << outcome.output;
  }
}

// One character of groff's overstruck terminal output and how it is shown:
// "_\bc" underlines it (an italic placeholder), "c\bc" makes it bold.
struct Glyph {
  std::string text;
  char style;  // 'R'oman, 'I'talic, 'B'old
};

std::vector<Glyph> glyphsOf(const std::string& rendered) {
  std::vector<std::string> characters;
  for (std::size_t at = 0; at < rendered.size();) {
    std::size_t length = 1;
    while (at + length < rendered.size() && (static_cast<unsigned char>(rendered[at + length]) & 0xC0) == 0x80) {
      ++length;
    }
    characters.push_back(rendered.substr(at, length));
    at += length;
  }
  std::vector<Glyph> glyphs;
  for (std::size_t at = 0; at < characters.size();) {
    if (at + 2 < characters.size() && characters[at + 1] == "\b") {
      const bool underlined = characters[at] == "_" && characters[at + 2] != "_";
      glyphs.push_back({characters[at + 2], underlined ? 'I' : 'B'});
      at += 3;
      while (at + 1 < characters.size() && characters[at] == "\b") at += 2;
    } else {
      glyphs.push_back({characters[at], 'R'});
      ++at;
    }
  }
  return glyphs;
}

bool isWordCharacter(const std::string& text) {
  return text.size() == 1 && std::isalnum(static_cast<unsigned char>(text[0]));
}

TEST_F(Installed, ManualPagesKeepPlaceholdersApartFromTheWordsBesideThem) {
  if (!kTools.groff) GTEST_SKIP() << "groff was not found when the build was configured";
  // Where the terminal shows no italics (man -Tascii, -Tutf8 through a pager
  // that drops the underlining), a placeholder set against a word reads as
  // one word with it.
  for (const char* device : {"ascii", "utf8"}) {
    for (const char* program : {"almanac", "weekday", "fxcomp", "almanac-import"}) {
      SCOPED_TRACE(std::string(program) + " on " + device);
      Environment render;
      render.arguments = {"-c", "exec \"$1\" -man -T\"$2\" -P-c -rLL=80n \"$3\" 2>/dev/null", "sh", *kTools.groff,
                          device, scratch_.hostPath("prefix/share/man/man1/" + std::string(program) + ".1")};
      Outcome outcome = scratch_.run("/bin/sh", render);
      ASSERT_EQ(outcome.status, 0);
      std::vector<Glyph> glyphs = glyphsOf(outcome.output);
      std::string glued;
      for (std::size_t at = 1; at < glyphs.size(); ++at) {
        const Glyph& before = glyphs[at - 1];
        const Glyph& after = glyphs[at];
        if (isWordCharacter(before.text) && isWordCharacter(after.text) && before.style != after.style &&
            (before.style == 'I' || after.style == 'I')) {
          glued += " " + before.text + after.text;
        }
      }
      EXPECT_EQ(glued, "") << "a placeholder runs into the word beside it";
    }
  }
}

TEST_F(Installed, SystemdAcceptsTheServiceAndTheTimer) {
  if (!kTools.systemdAnalyze) GTEST_SKIP() << "systemd-analyze was not found when the build was configured";
  if (!kTools.man) GTEST_SKIP() << "man was not found when the build was configured";
  // The service starts the installed almanac, and the manual page the units
  // name is the installed one: verify checks both. man fails under libfaketime.
  Environment verify;
  verify.variables = {"MANPATH=" + scratch_.hostPath("prefix/share/man")};
  verify.arguments = {"-c", "exec env -u LD_PRELOAD \"$1\" verify \"$2\" \"$3\" 2>&1", "sh", *kTools.systemdAnalyze,
                      scratch_.hostPath("prefix/lib/systemd/system/almanac@.service"),
                      scratch_.hostPath("prefix/lib/systemd/system/almanac@.timer")};
  Outcome outcome = scratch_.run("/bin/sh", verify);
  EXPECT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_EQ(outcome.output, "");
  std::optional<std::string> service = scratch_.read("prefix/lib/systemd/system/almanac@.service");
  ASSERT_TRUE(service);
  EXPECT_NE(service->find("\nExecStart=" + scratch_.hostPath("prefix/libexec/almanac/nightly") + "\n"),
            std::string::npos);
  EXPECT_NE(service->find("\nEnvironment=PATH=" + scratch_.hostPath("prefix/bin") + ":/usr/bin:/bin\n"),
            std::string::npos);
}

// The service's sandbox as systemd-analyze rates it offline: at most 2.0,
// "OK", as root and as the board's user, with the web page's drop-in.
TEST_F(Installed, TheServiceIsSandboxedAsANightlyJobThatWritesOneDirectory) {
  if (!kTools.systemdAnalyze) GTEST_SKIP() << "systemd-analyze was not found when the build was configured";
  const std::string user = "[Service]\nUser=bbs\n";
  std::string html = scratch_.read("prefix/share/doc/almanac/almanac-html.conf").value_or("");
  struct DropIns {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;
  };
  for (const DropIns& dropIns : {DropIns{"none", {}}, DropIns{"User=", {{"user.conf", user}}},
                                 DropIns{"the web page", {{"html.conf", html}}},
                                 DropIns{"User= and the web page", {{"user.conf", user}, {"html.conf", html}}}}) {
    SCOPED_TRACE(dropIns.name);
    std::filesystem::remove_all(scratch_.hostPath("units"));
    scratch_.write("units/almanac@.service", scratch_.read("prefix/lib/systemd/system/almanac@.service").value_or(""));
    scratch_.makeDirectory("units/almanac@.service.d");
    for (const auto& [name, text] : dropIns.files) scratch_.write("units/almanac@.service.d/" + name, text);
    Environment rate;
    rate.arguments = {"-c", "exec env -u LD_PRELOAD \"$1\" security --offline=true --no-pager \"$2\" 2>&1", "sh",
                      *kTools.systemdAnalyze, scratch_.hostPath("units/almanac@srv-bbs-almanac.service")};
    Outcome outcome = scratch_.run("/bin/sh", rate);
    std::smatch exposure;
    ASSERT_TRUE(std::regex_search(outcome.output, exposure, std::regex("Overall exposure level for [^:]*: ([0-9.]+) ")))
        << outcome.output;
    EXPECT_LE(std::stod(exposure[1].str()), 2.0) << outcome.output;
    bool asUser = outcome.output.find("Service runs under a static non-root user identity") != std::string::npos;
    EXPECT_EQ(asUser, !dropIns.files.empty() && dropIns.files[0].first == "user.conf") << "the drop-ins were not read";
  }
}

// The scheduled run (the service's command and the README's crontab line):
// one line for a night that goes well, the fatal line and --check's findings
// for one that fails, never the run's screen.
class ScheduledRun : public Installed {
 protected:
  Outcome nightly() {
    Environment environment;
    environment.helpersOnPath = false;
    environment.pathDirectories = {scratch_.hostPath("prefix/bin")};
    environment.directory = "board";
    return scratch_.run(scratch_.hostPath("prefix/libexec/almanac/nightly"), environment);
  }
};

TEST_F(ScheduledRun, LogsOneLineForANightThatWentWell) {
  layOutDatedRun(scratch_, {}, "board");
  Outcome outcome = nightly();
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(std::count(outcome.output.begin(), outcome.output.end(), '\n'), 1) << outcome.output;
  EXPECT_NE(outcome.output.find(" almanac: today's pages written in "), std::string::npos) << outcome.output;
  EXPECT_EQ(scratch_.read("board/YESTER.DAT"), "070494\r\n");
}

TEST_F(ScheduledRun, LogsTheFatalLineAndWhatCheckFindsForAFailedNight) {
  layOutDatedRun(scratch_, {}, "board");
  scratch_.write("board/ALMANAC.CFG", "\"Board\"\r\n");
  Outcome outcome = nightly();
  EXPECT_EQ(outcome.status, 255);
  EXPECT_NE(outcome.output.find("almanac failed (status 255) in " + scratch_.hostPath("board") +
                                ": Input past end of file in module ALMANAC  at address 0003:0000\n"
                                "almanac --check finds:\nALMANAC.CFG: "),
            std::string::npos)
      << outcome.output;
  EXPECT_EQ(outcome.output.find_first_of("\r\x1b"), std::string::npos) << "the run's screen was logged";
}

TEST_F(Installed, DropInPublishesTheWebPageAfterTheRun) {
  std::optional<std::string> dropIn = scratch_.read("prefix/share/doc/almanac/almanac-html.conf");
  ASSERT_TRUE(dropIn);
  // The service's command, the night that makes the page after its run.
  std::string command = scratch_.hostPath("prefix/libexec/almanac/nightly") + " --html OUT/TODAY.HTM";
  EXPECT_NE(dropIn->find("\nExecStart=\nExecStart=" + command + "\n"), std::string::npos) << *dropIn;
  // The command, run as systemd runs it, in the board.
  layOutDatedRun(scratch_, {}, "board");
  Environment environment;
  environment.helpersOnPath = false;
  environment.pathDirectories = {scratch_.hostPath("prefix/bin")};
  environment.directory = "board";
  environment.arguments = {"-c", command};
  ASSERT_EQ(scratch_.run("/bin/sh", environment).status, 0);
  EXPECT_EQ(scratch_.read("board/YESTER.DAT"), "070494\r\n");
  std::optional<std::string> page = scratch_.read("board/OUT/TODAY.HTM");
  ASSERT_TRUE(page);
  EXPECT_TRUE(page->starts_with("<!DOCTYPE html>\n"));

  if (!kTools.systemdAnalyze || !kTools.man) GTEST_SKIP() << "systemd-analyze or man was not found";
  // A board's instance of the service with the drop-in put in place.
  scratch_.write("units/almanac@.service", scratch_.read("prefix/lib/systemd/system/almanac@.service").value_or(""));
  scratch_.write("units/almanac@.service.d/html.conf", *dropIn);
  Environment verify;
  verify.variables = {"MANPATH=" + scratch_.hostPath("prefix/share/man")};
  verify.arguments = {"-c", "exec env -u LD_PRELOAD \"$1\" verify \"$2\" 2>&1", "sh", *kTools.systemdAnalyze,
                      scratch_.hostPath("units/almanac@srv-bbs-almanac.service")};
  Outcome outcome = scratch_.run("/bin/sh", verify);
  EXPECT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_EQ(outcome.output, "");
}

}  // namespace
}  // namespace almanac::e2e
