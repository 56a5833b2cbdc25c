// The scheduled run as the installed unit starts it: its PATH, its board
// directory, its standard output the journal. The night's verdict is the
// callers' page: a run that ends well but spoils the page is no good night.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/almanac_setup.h"
#include "support/harness.h"
#include "support/named_case.h"

namespace almanac::e2e {
namespace {

// Installs the built programs into a scratch directory, runs the installed nightly program in a
// board of its own, and checks the exit status, the logged lines and the files left behind. The
// Night fixture lays out both places before a test, and night() starts the program with its output
// named as the journal's stream, so that lines begin with a priority such as <6>. A good night
// ends with 0 and a single line; a spoiled one ends with the status below and a headline followed
// by the spoil's line; a failed one passes on almanac's 255. The parameterized suites add their
// trouble to the laid-out board before they call night().
constexpr int kSpoiled = 3;

class Night : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test's body from running, so no test goes on with a
  // half-installed prefix. The names "prefix" and "board" are repeated in the paths that night()
  // and the tests build.
  void SetUp() override {
    Outcome outcome = installBuiltPrograms(scratch_, "prefix");
    ASSERT_EQ(outcome.status, 0) << outcome.output;
    layOutDatedRun(scratch_, {}, "board");
  }

  /// The unit's command in the board, its standard output and error the
  /// journal's stream (JOURNAL_STREAM names it, as systemd does).
  Outcome night(const std::vector<std::string>& arguments = {}, Environment environment = {}) {
    // These fields replace whatever the caller set. Others, such as the fileSizeLimit of a spoiled
    // night, pass through to the run.
    environment.helpersOnPath = false;
    environment.pathDirectories = {scratch_.hostPath("prefix/bin")};
    environment.directory = "board";
    // Inside the substitution standard output is the substitution's own pipe, but $$ still names
    // the outer shell, so stat reads the device and inode of the stream the program will write to.
    // The path after the script becomes $0, and the arguments appended below become "$@".
    environment.arguments = {"-c", "JOURNAL_STREAM=$(stat -L -c %d:%i /proc/$$/fd/1) exec \"$0\" \"$@\" 2>&1",
                             scratch_.hostPath("prefix/libexec/almanac/nightly")};
    environment.arguments.insert(environment.arguments.end(), arguments.begin(), arguments.end());
    return scratch_.run("/bin/sh", environment);
  }

  Scratch scratch_;
};

// Writes the whole file anew with the lines at its end; a missing month file counts as empty. The
// lines need their own \r\n, since none is added.
void addToJuly(const Scratch& scratch, const std::string& lines) {
  scratch.write("board/JUL.DAT", scratch.read("board/JUL.DAT").value_or("") + lines);
}

// A line end at the very end adds no empty line, but an empty line in the middle is kept: "a\n\nb"
// gives "a", "" and "b". A last line without its line end still counts, so the tests' line counts
// miss no text.
std::vector<std::string> linesOf(const std::string& output) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < output.size();) {
    std::size_t end = output.find('\n', at);
    if (end == std::string::npos) end = output.size();
    lines.push_back(output.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

/// Whether a logged text holds only printable ASCII and line ends.
bool printable(const std::string& output) {
  // Bytes from 0x80 up fail whether char is signed or not: as negative values they are below 0x20,
  // as positive ones not below 0x7F. Tabs and carriage returns fail too.
  return std::all_of(output.begin(), output.end(),
                     [](char c) { return c == '\n' || (c >= 0x20 && c < 0x7F); });
}

struct GoodNight : NamedCase {
  std::string julyLines;
};

// The box pieces hold C4 BF and C4 B4, each of which would be a valid UTF-8 pair by itself. The
// bytes before them, DA C4 and C3 C4, are not valid UTF-8, so the entries must pass as code page
// text and raise no spoil.
const GoodNight kGoodNights[] = {
    {{"TheBoardAsItIs"}, ""},
    // Code page 437 box pieces: a corner, two lines, a corner, and a shade.
    {{"BoxArtEntries"}, "B0704 \xDA\xC4\xC4\xBF Box art \xB0\xB1\xB2\r\nE0704 \xC3\xC4\xC4\xB4 of the day\r\n"},
};

class GoodNights : public Night, public testing::WithParamInterface<GoodNight> {};

TEST_P(GoodNights, LeaveOneLineAndEndWell) {
  addToJuly(scratch_, GetParam().julyLines);
  Outcome outcome = night();
  EXPECT_EQ(outcome.status, 0);
  std::vector<std::string> lines = linesOf(outcome.output);
  ASSERT_EQ(lines.size(), 1u) << outcome.output;
  // Only the priority and the text from " almanac:" on are compared; what the line holds between
  // them is left open.
  EXPECT_TRUE(lines[0].starts_with("<6>")) << lines[0];
  EXPECT_NE(lines[0].find(" almanac: today's pages written in " + scratch_.hostPath("board")), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(E2e, GoodNights, testing::ValuesIn(kGoodNights), caseName<GoodNight>);

struct SpoiledNight : NamedCase {
  // Gets the files and the run's environment, since a spoil may be a removed program, a changed
  // file or a limit on the run. It must be called before night().
  std::function<void(Scratch&, Environment&)> spoil;
  /// What the spoil's line holds, from its start; the fix it gives.
  std::string line;
  std::string fix;
  /// A line the page compiler wrote, logged after the spoil's.
  std::string compilerSaid = "";
};

class SpoiledNights : public Night, public testing::WithParamInterface<SpoiledNight> {};

// Each case makes exactly one spoil, as the headline's "spoiled (1)" requires. Where the expected
// line stops at "(on this host ", the rest is not compared from its start, and only the fix is
// looked for in it.
const SpoiledNight kSpoiledNights[] = {
    {{"WeekdayProgramGone"},
     [](Scratch& scratch, Environment&) {
       // Both steps are needed: without the program nothing renews the file, and the line expected
       // below quotes its 0 against the Monday of 4 July 1994.
       std::filesystem::remove(scratch.hostPath("prefix/bin/weekday"));
       scratch.write("board/WEEKDAY.DAT", "0\r\n");  // yesterday's, a Sunday
     },
     "<4>WEEKDAY.DAT: holds 0 (Sunday), today is 1 (Monday): the weekday program WEEKDAY.EXE is not here or on PATH",
     "fix: put almanac's weekday program back on the PATH"},
    {{"EntryInUtf8"},
     [](Scratch& scratch, Environment&) {
       // Columns count from after the five characters "B0704": the space is 1, Z is 2, o is 3, so
       // C3 stands at column 4. In the log a high byte shows as M- and the byte less 0x80: C3
       // becomes M-C, AB becomes M-+.
       addToJuly(scratch, "B0704 Zo\xC3\xAB B\xC3\xBCrgi \xF0\x9F\x8E\x89\r\n");
     },
     "<4>JUL.DAT:6: today's entry \" ZoM-CM-+ BM-CM-<rgi M-pM-^_M-^NM-^I\" is UTF-8 text (C3 AB at column 4)",
     "fix: sed -n 6p JUL.DAT | iconv -f UTF-8 -t CP437//TRANSLIT > JUL.DAT.new && sed -i -e '6r JUL.DAT.new' -e 6d "
     "JUL.DAT && rm JUL.DAT.new"},
    {{"EntryTooWideForItsSlot"},
     [](Scratch& scratch, Environment&) {
       // The space after "E0704" belongs to the entry, so 117 letters make the 118 columns the
       // line reports.
       addToJuly(scratch, "E0704 " + std::string(117, 'w') + "\r\n");
     },
     "<4>JUL.DAT:6: today's entry \" wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww...\" is 118 columns wide",
     "fix: shorten it to 80 columns"},
    {{"NoRoomForThePicture"},
     [](Scratch&, Environment& environment) { environment.fileSizeLimit = 2048; },
     "<4>OUT\\070494.SVG (on this host ", "fix: mend what it says, then run FXCOMP OUT\\070494 as the board's user",
     "<4>the page compiler said: Cannot write picture OUT\\070494.SVG: Disk full"},
    {{"NoPageCompiler"},
     [](Scratch& scratch, Environment&) { std::filesystem::remove(scratch.hostPath("prefix/bin/fxcomp")); },
     "<4>OUT\\070494.SVG (on this host ", "fix: put almanac's fxcomp back on the PATH"},
};

TEST_P(SpoiledNights, EndWithTheirOwnStatusAndALineASpoilWithItsFix) {
  Environment environment;
  GetParam().spoil(scratch_, environment);
  Outcome outcome = night({}, environment);
  EXPECT_EQ(outcome.status, kSpoiled) << outcome.output;
  EXPECT_TRUE(printable(outcome.output)) << outcome.output;
  std::vector<std::string> lines = linesOf(outcome.output);
  // The headline and the spoil's line, which carries its fix in the same line, make two; the page
  // compiler's own message, where there is one, makes the third.
  ASSERT_EQ(lines.size(), GetParam().compilerSaid.empty() ? 2u : 3u) << outcome.output;
  EXPECT_TRUE(lines[0].starts_with("<4>")) << lines[0];
  EXPECT_NE(lines[0].find(" almanac: today's pages written in " + scratch_.hostPath("board") + ", spoiled (1):"),
            std::string::npos)
      << lines[0];
  EXPECT_TRUE(lines[1].starts_with(GetParam().line)) << lines[1];
  EXPECT_NE(lines[1].find(GetParam().fix), std::string::npos) << lines[1];
  if (!GetParam().compilerSaid.empty()) {
    EXPECT_EQ(lines[2], GetParam().compilerSaid);
  }
}

// Status 3 must not hold back the web page: it has to be there, and begin as HTML, after a night
// with a spoil.
TEST_P(SpoiledNights, StillPublishTheWebPageTheCallersGot) {
  Environment environment;
  GetParam().spoil(scratch_, environment);
  if (environment.fileSizeLimit) GTEST_SKIP() << "the web page needs the room the picture lacks";
  Outcome outcome = night({"--html", "OUT/TODAY.HTM"}, environment);
  EXPECT_EQ(outcome.status, kSpoiled) << outcome.output;
  std::optional<std::string> page = scratch_.read("board/OUT/TODAY.HTM");
  ASSERT_TRUE(page) << outcome.output;
  EXPECT_TRUE(page->starts_with("<!DOCTYPE html>\n"));
}

INSTANTIATE_TEST_SUITE_P(E2e, SpoiledNights, testing::ValuesIn(kSpoiledNights), caseName<SpoiledNight>);

TEST_F(Night, AFailedNightLogsItsFatalLineAsAnErrorAndTheBoardsTextVisibly) {
  // No month file, and a YESTER.DAT holding a sequence that would set the
  // terminal's clipboard where the log is read.
  std::filesystem::remove(scratch_.hostPath("board/JUL.DAT"));
  scratch_.write("board/YESTER.DAT", "\x1b]52;c;cm0gLXJmIH4=\x07\r\n");
  Outcome outcome = night();
  EXPECT_EQ(outcome.status, 255);
  // A raw escape or bell byte anywhere in the log fails here, so the search further down can only
  // match the sequence in a visible form.
  EXPECT_TRUE(printable(outcome.output)) << outcome.output;
  std::vector<std::string> lines = linesOf(outcome.output);
  ASSERT_GE(lines.size(), 3u) << outcome.output;
  EXPECT_TRUE(lines[0].starts_with("<3>")) << lines[0];
  EXPECT_NE(lines[0].find("almanac failed (status 255) in " + scratch_.hostPath("board") +
                          ": File not found in module ALMANAC  at address 0007:0000"),
            std::string::npos)
      << lines[0];
  EXPECT_EQ(lines[1], "<3>almanac --check finds:");
  // Shown, whatever the form its escape is made visible in.
  EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                         [](const std::string& line) {
                           return line.starts_with("<3>YESTER.DAT: holds ") &&
                                  line.find("]52;c;cm0gLXJmIH4=") != std::string::npos;
                         }),
            lines.end())
      << outcome.output;
}

// Starts the program directly, because night() would set JOURNAL_STREAM to the output's real
// device and inode. With another stream's numbers the same spoil must be logged without its <4>.
TEST_F(Night, LogsWithoutPrioritiesWhereTheOutputIsNotTheJournal) {
  addToJuly(scratch_, "E0704 " + std::string(117, 'w') + "\r\n");
  Environment environment;
  environment.helpersOnPath = false;
  environment.pathDirectories = {scratch_.hostPath("prefix/bin")};
  environment.directory = "board";
  environment.variables = {"JOURNAL_STREAM=1:1"};  // another stream's
  Outcome outcome = scratch_.run(scratch_.hostPath("prefix/libexec/almanac/nightly"), environment);
  EXPECT_EQ(outcome.status, kSpoiled);
  std::vector<std::string> lines = linesOf(outcome.output);
  ASSERT_EQ(lines.size(), 2u) << outcome.output;
  EXPECT_TRUE(lines[1].starts_with("JUL.DAT:6: today's entry")) << lines[1];
}

TEST_F(Night, RefusesArgumentsItDoesNotTakeAndDoesNothing) {
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"--html"}, {"--check"}, {"--html", ""}, {"--html", "A", "B"}}) {
    Outcome outcome = night(arguments);
    EXPECT_EQ(outcome.status, 2) << outcome.output;
    EXPECT_EQ(outcome.output, "usage: nightly [--html FILE]\n");
    // The laid-out board has no WEEKDAY.DAT, so its absence shows that the weekday program was not
    // run. The four refusals share one board, and a file left by an earlier one would show up here
    // as well.
    EXPECT_FALSE(scratch_.read("board/WEEKDAY.DAT"));
  }
}

}  // namespace
}  // namespace almanac::e2e
