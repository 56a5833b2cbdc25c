// almanac --check on a scratch directory: what it names, that it writes
// nothing, and its exit status.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>

#include "support/almanac_setup.h"
#include "support/harness.h"

namespace almanac::e2e {
namespace {

// Index-free list of the month file names, each used with .DAT added. The loops over it skip JUL,
// because 4 July 1994 is the day these tests run on and its file needs contents of its own.
const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                               "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// The counts belong to the JUL.DAT that layOutDatedRun lays out, so a change to that layout breaks
// each test that compares with this text. Tests whose outcome for today differs append their own
// ending.
const std::string kSummaryStart = "ALMANAC.CFG: ok; JUL.DAT: 5 lines, 0 never shown; today 07/04: ";
// Built from kSummaryStart while the program starts. The two must stay in this order, since
// constants of one source file are initialized from top to bottom.
const std::string kCleanSummary = kSummaryStart + "1 birthday, 1 event, celebration \"Independence Day\"\n";

/// A directory a run of 4 July 1994 finds complete: every month file, the
/// output directory, YESTER.DAT, and the helpers on PATH.
void layOutCleanDirectory(const Scratch& scratch, const Settings& settings = {}) {
  // The dated run's files come first; the loop below then adds the other eleven month files.
  layOutDatedRun(scratch, settings);
  // An empty file is enough for a month other than July. July is skipped so that its laid-out
  // entries are not replaced by nothing, and the std::string makes this a comparison of text
  // rather than of two pointers.
  for (const char* month : kMonths)
    if (std::string(month) != "JUL") scratch.write(std::string(month) + ".DAT", "");
}

// Returns a fresh Environment by value, so a test can take the helpers off PATH or change the file
// modes for itself without touching another test.
Environment checking() {
  Environment environment;
  environment.arguments = {"--check"};
  return environment;
}

/// The scratch directory in DOS form, "C:\TMP\ALMXXXXX.X".
std::string dosFormOf(const Scratch& scratch) {
  // Drops the five characters of "/tmp/", then cuts the directory name after eight characters, as
  // a DOS name needs: "/tmp/almabc123" gives "C:\TMP\ALMABC12.3" once it is in capitals. This
  // holds only for a scratch directory directly in /tmp, and a path shorter than 13 characters
  // makes substr throw.
  std::string dos = "C:\\TMP\\" + scratch.path().substr(5, 8) + "." + scratch.path().substr(13);
  // The cast to unsigned char comes first because toupper is undefined for a negative char.
  for (char& c : dos) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return dos;
}

// Splits at LF and leaves a CR at the end of its line, which configurationWith relies on when it
// puts the records together again. A last LF adds no empty line, and empty output gives an empty
// vector, so callers check for that before they use back().
std::vector<std::string> linesOf(const std::string& output) {
  std::vector<std::string> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

/// `text` with {HERE} the scratch directory in DOS form, {HOST} its host
/// path and {INSTALLED} where the build installs the programs.
std::string placed(std::string text, const Scratch& scratch) {
  // Each mark is searched for from the start until none is left, so a value must not contain its
  // own mark, or the loop would not end. Text without marks comes back unchanged.
  for (auto [mark, value] : {std::pair<std::string, std::string>{"{HERE}", dosFormOf(scratch)},
                             std::pair<std::string, std::string>{"{HOST}", scratch.path()},
                             std::pair<std::string, std::string>{"{INSTALLED}", ALMANAC_PROGRAM_DIRECTORY}})
    for (std::size_t at; (at = text.find(mark)) != std::string::npos;) text.replace(at, mark.size(), value);
  // The parameter is a copy, so the expected texts in the case tables keep their marks for another
  // scratch directory.
  return text;
}

/// ALMANAC.CFG of `settings` with record `number` (1 to 15) holding `text`.
std::string configurationWith(int number, const std::string& text, const Settings& settings = {}) {
  // linesOf takes the LF off each record and leaves its CR.
  std::vector<std::string> lines = linesOf(configurationText(settings));
  // Records count from 1 and the vector from 0, so record 11 is lines[10]. The number is not
  // checked against the size. `text` goes in raw, so the caller supplies the quotes, and the CR is
  // added here to match the untouched records.
  lines[static_cast<std::size_t>(number - 1)] = text + "\r";
  std::string file;
  // Puts back the LF that linesOf took; with the CR still in place each record ends in CR LF
  // again.
  for (const std::string& line : lines) file += line + "\n";
  return file;
}

// The baseline for the broken boards below: they start from this same layout, so a finding there
// comes from what the case changed.
TEST(Check, ACleanDirectoryGivesStatusZeroTheSummaryAndChangesNothing) {
  Scratch scratch;
  layOutCleanDirectory(scratch);
  // Taken after the layout and before the run, so a difference at the end can only be something
  // --check did.
  auto before = scratch.snapshot();
  Outcome outcome = scratch.run(builtProgram("almanac"), checking());
  // Compares the whole output, so one extra finding or note fails the test even if the summary is
  // right.
  EXPECT_EQ(outcome.output, kCleanSummary);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(scratch.snapshot(), before);
}

// One way to spoil a clean directory, with the line --check must print for it. Other findings may
// appear beside that line, as one fault can cause several.
struct Broken {
  const char* name;
  // Called on the finished clean layout, just before the snapshot. It may change files, the
  // environment of the run, or both.
  std::function<void(const Scratch&, Environment&)> breakIt;
  const char* finding;  // one whole line of the output; {HERE} and {HOST} as in placed()
  // 1 for a finding and 0 where --check prints a mere note, as for lines that end in CR alone.
  int status;
};

// Carries no state; each case gets its own scratch directory in the test body.
class BrokenBoard : public ::testing::TestWithParam<Broken> {};

// Lays out a clean directory, breaks it, and looks for the expected line anywhere in the output,
// then for the summary at its end. Reporting a fault must leave the files as they are, so the
// snapshot is compared here too.
TEST_P(BrokenBoard, IsNamedWithItsPlaceAndWhatARunDoes) {
  Scratch scratch;
  layOutCleanDirectory(scratch);
  Environment environment = checking();
  GetParam().breakIt(scratch, environment);
  // Must follow breakIt, or the test's own damage would count as a change made by --check.
  auto before = scratch.snapshot();
  Outcome outcome = scratch.run(builtProgram("almanac"), environment);
  std::vector<std::string> lines = linesOf(outcome.output);
  // Matches a whole line, not a part of one, so counts such as "and 1 more line" and the text of
  // the fix are checked to the last character.
  EXPECT_NE(std::find(lines.begin(), lines.end(), placed(GetParam().finding, scratch)), lines.end())
      << outcome.output;
  // Guards the back() below, which is undefined on an empty vector.
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().substr(0, 12), "ALMANAC.CFG:") << "the summary ends the output";
  EXPECT_EQ(outcome.status, GetParam().status);
  EXPECT_EQ(scratch.snapshot(), before);
}

// Writes the bytes as given, line ends included, in place of the July file of the clean layout.
void writeJuly(const Scratch& scratch, const std::string& bytes) { scratch.write("JUL.DAT", bytes); }

// Erases the CR of each CR LF pair and searches again from the start, so several CRs before one LF
// all go. A CR with no LF after it stays.
std::string withLfLineEnds(std::string bytes) {
  for (std::size_t at; (at = bytes.find("\r\n")) != std::string::npos;) bytes.erase(at, 1);
  return bytes;
}

// Goes through Settings, so configurationText does the quoting and line ends, where
// configurationWith puts raw text in one record. The parameter is a plain function pointer: a
// lambda passed here cannot capture anything.
std::string settingsFile(void (*change)(Settings&)) {
  Settings settings;
  change(settings);
  return configurationText(settings);
}

// Each case is named after its fault, and the name becomes part of the test's name, so it must be
// unique and made of letters and digits. The adjacent string pieces of a finding join into one
// output line.
INSTANTIATE_TEST_SUITE_P(
    Findings, BrokenBoard,
    ::testing::Values(
        Broken{"LfLineEnds",
               [](const Scratch& s, Environment&) { writeJuly(s, "B0704 One\nE0704 Two\nC0704  Three\n"); },
               "JUL.DAT:1: ends in LF alone, without CR, and 2 more lines; a run reads 3 lines from here on as one, "
               "shown whole or not at all by its first key; fix: sed -i -e 's/\\r*$/\\r/' -e '$a\\' JUL.DAT",
               1},
        Broken{"LfEndedLastLine",
               [](const Scratch& s, Environment&) { writeJuly(s, "B0704 One\r\nC0704  Two\r\nB0705 Three\n"); },
               "JUL.DAT:3: ends in LF alone, without CR; a run that shows it copies the LF into today's pages, one "
               "more line feed on the callers' screens; fix: sed -i -e 's/\\r*$/\\r/' -e '$a\\' JUL.DAT",
               1},
        Broken{"LfEndedLinesAmongCrLf",
               [](const Scratch& s, Environment&) {
                 writeJuly(s, "B0704 One\r\nE0704 Two\nC0704  Three\r\nB0705 Four\nB0705 Five\r\n");
               },
               "JUL.DAT:2: ends in LF alone, without CR, and 1 more line; a run reads 2 lines from here on as one, "
               "shown whole or not at all by its first key; fix: sed -i -e 's/\\r*$/\\r/' -e '$a\\' JUL.DAT",
               1},
        Broken{"ConfigurationLfLineEnds",
               [](const Scratch& s, Environment&) { s.write("ALMANAC.CFG", withLfLineEnds(configurationText({}))); },
               "ALMANAC.CFG record 3: lines end in LF alone, without CR; a run reads several lines as one record "
               "and stops at this one with \"Input past end of file\"; fix: sed -i -e 's/\\r*$/\\r/' -e '$a\\' "
               "ALMANAC.CFG",
               1},
        Broken{"ConfigurationUnquotedLfLineEnds",
               [](const Scratch& s, Environment&) {
                 // The same fault without quotes around the texts. The stop is expected at record
                 // 2 here, and at record 3 for the quoted file in the case above.
                 s.write("ALMANAC.CFG", "Almanac\nSysop\n1\nOUT\\\nToday\n\n6\n3\nCLR\nASC\nBye\n0\n");
               },
               "ALMANAC.CFG record 2: lines end in LF alone, without CR; a run reads several lines as one record "
               "and stops at this one with \"Input past end of file\"; fix: sed -i -e 's/\\r*$/\\r/' -e '$a\\' "
               "ALMANAC.CFG",
               1},
        Broken{"CrLineEnds",
               [](const Scratch& s, Environment&) { writeJuly(s, "B0704 One\rE0704 Two\rC0704  Three\r"); },
               "JUL.DAT: note: 3 lines end in CR alone, without LF; a run reads them as lines all the same; the "
               "board's files use CR LF",
               0},
        Broken{"Utf8MonthFile",
               [](const Scratch& s, Environment&) {
                 writeJuly(s, "B0704 Jos\xC3\xA9 Mart\xC3\xAD, poet\r\nE0704 A \xE2\x80\x94 B\r\nC0704  Day\r\n");
               },
               "JUL.DAT:1: UTF-8 text (C3 A9 at column 10), and 1 more line; a run copies the bytes, and the "
               "board's code page 437 screens show each as a character of its own (box pieces, accented letters); "
               "fix: iconv -f UTF-8 -t CP437//TRANSLIT JUL.DAT > JUL.DAT.new && cat JUL.DAT.new > JUL.DAT && rm "
               "JUL.DAT.new",
               1},
        Broken{"Utf8LineAmongBoxArt",
               [](const Scratch& s, Environment&) {
                 writeJuly(s, "B0704 One \xDA\xC4\xC4\xBF\r\nB0704 Zo\xC3\xAB B\xC3\xBCrgi \xF0\x9F\x8E\x89\r\n"
                              "C0704  Day \xC0\xC4\xC4\xD9\r\n");
               },
               "JUL.DAT:2: UTF-8 text (C3 AB at column 9); a run copies the bytes, and the board's code page 437 "
               "screens show each as a character of its own (box pieces, accented letters); fix: sed -n 2p JUL.DAT "
               "| iconv -f UTF-8 -t CP437//TRANSLIT > JUL.DAT.new && sed -i -e '2r JUL.DAT.new' -e 2d JUL.DAT && rm "
               "JUL.DAT.new",
               1},
        Broken{"ByteOrderMark",
               [](const Scratch& s, Environment&) { writeJuly(s, "\xEF\xBB\xBF" "B0704 One\r\nC0704  Day\r\n"); },
               "JUL.DAT:1: begins with a byte-order mark (EF BB BF); a run takes it as the first bytes of this line, "
               "whose key it then never finds; fix: sed -i '1s/^\\xEF\\xBB\\xBF//' JUL.DAT",
               1},
        Broken{"Utf8Configuration",
               [](const Scratch& s, Environment&) {
                 // The quotes are part of the record, because configurationWith adds none.
                 s.write("ALMANAC.CFG", configurationWith(11, "\"Bis morgen \xE2\x80\x94 danke\""));
               },
               "ALMANAC.CFG record 11: closing text holds UTF-8 text (E2 80 94); a run copies the bytes, and the "
               "board's code page 437 screens show each as a character of its own; fix: iconv -f UTF-8 -t "
               "CP437//TRANSLIT ALMANAC.CFG > ALMANAC.CFG.new && cat ALMANAC.CFG.new > ALMANAC.CFG && rm "
               "ALMANAC.CFG.new",
               1},
        Broken{"WideEntry",
               [](const Scratch& s, Environment&) {
                 // The entry is what follows the five-character key: a blank and 85 letters make
                 // the 86 columns of the finding. The second line is a blank and 79 letters, 80
                 // columns, since its escape sequence sets an attribute and takes no room on the
                 // screen.
                 writeJuly(s, "B0704 " + std::string(85, 'x') + "\r\nB0704 \x1b[5m" + std::string(79, 'y') +
                                  "\r\n");
               },
               "JUL.DAT:1: entry 86 columns wide; a run writes it whole, and it wraps on the board's 80-column "
               "screens into the row below; fix: shorten it by 6 columns, to 80",
               1},
        Broken{"HeadingColourDigit",
               [](const Scratch& s, Environment&) { s.write("ALMANAC.CFG", configurationWith(7, "\"8\"")); },
               "ALMANAC.CFG record 7: heading colour digit \"8\" is not a colour digit 1 to 7; a run gives the "
               "colour page's headings no colour of their own",
               1},
        Broken{"EntryColourDigit",
               [](const Scratch& s, Environment&) { s.write("ALMANAC.CFG", configurationWith(8, "\"x\"")); },
               "ALMANAC.CFG record 8: entry colour digit \"x\" is not a colour digit 1 to 7; a run writes no entry "
               "lines to the colour page",
               1},
        Broken{"EqualExtensions",
               [](const Scratch& s, Environment&) {
                 // The finding shows the name ending in .ASC: "ascii" cut to three letters, in
                 // capitals, meets the plain screen's extension although the two settings differ
                 // as text.
                 s.write("ALMANAC.CFG", settingsFile([](Settings& c) { c.colourExtension = "ascii"; }));
               },
               "ALMANAC.CFG records 9 and 10: today's outputs {HERE}\\OUT\\070494.TFX, {HERE}\\OUT\\070494.ASC, "
               "{HERE}\\OUT\\070494.ASC name one file twice; a run stops with \"File already open\" before it "
               "creates any of them",
               1},
        Broken{"PageScriptExtension",
               [](const Scratch& s, Environment&) {
                 // Here the plain screen meets the page script, whose extension TFX is not a
                 // setting. The finding still points at records 9 and 10, where the extensions can
                 // be changed.
                 s.write("ALMANAC.CFG", settingsFile([](Settings& c) { c.plainExtension = "TFX"; }));
               },
               "ALMANAC.CFG records 9 and 10: today's outputs {HERE}\\OUT\\070494.TFX, {HERE}\\OUT\\070494.CLR, "
               "{HERE}\\OUT\\070494.TFX name one file twice; a run stops with \"File already open\" before it "
               "creates any of them",
               1},
        Broken{"LongBaseName",
               [](const Scratch& s, Environment&) {
                 // "Yesterday" has nine letters, one more than a DOS name may have before its dot.
                 // It replaces the dated name 070494 that the other cases show.
                 s.write("ALMANAC.CFG", settingsFile([](Settings& c) { c.baseName = "Yesterday"; }));
               },
               "ALMANAC.CFG records 4, 5 and 9: today's colour screen file \"OUT\\Yesterday.CLR\": \"Yesterday.CLR\" "
               "has 9 characters before its dot, more than 8; a run stops with \"Bad file name\" when it creates it",
               1},
        Broken{"PlusInExtension",
               [](const Scratch& s, Environment&) {
                 // The three characters fit an extension; it is the '+' that makes the name bad.
                 s.write("ALMANAC.CFG", settingsFile([](Settings& c) { c.plainExtension = "A+B"; }));
               },
               "ALMANAC.CFG records 4, 5 and 10: today's plain screen file \"OUT\\070494.A+B\": '+' is not allowed "
               "in a path; a run stops with \"Bad file name\" when it creates it",
               1},
        Broken{"DirectoryWithoutBackslash",
               [](const Scratch& s, Environment&) {
                 // With no backslash the outputs become P070494 and so on, beside the directory.
                 // That is seven characters before the dot, so the name itself stays a good one
                 // and no "Bad file name" gets in the way.
                 s.write("ALMANAC.CFG", settingsFile([](Settings& c) { c.outputDirectory = "P"; }));
               },
               "ALMANAC.CFG record 4: output directory \"P\" does not end in a backslash; a run puts the "
               "directory's name in front of each output's name, beside it, not in it",
               1},
        Broken{"PathTooLong",
               [](const Scratch& s, Environment&) {
                 // The length adds up as "C:" 2, the first backslash 1, fourteen times nine
                 // characters 126, and "070494.TFX" 10: 139 in all, against a limit of 129.
                 std::string directory = "\\";
                 for (int i = 0; i < 14; ++i) directory += "DIRECTRY\\";
                 // Set through configurationWith because the text is a local variable, which a
                 // lambda for settingsFile could not capture.
                 s.write("ALMANAC.CFG", configurationWith(4, "\"" + directory + "\""));
               },
               "ALMANAC.CFG records 4 and 5: today's page script \"\\DIRECTRY\\DIRECTRY\\DIRECTRY\\DIRECTRY\\DIRECTRY"
               "\\DIRECTRY\\DIRECTRY\\DIRECTRY\\DIRECTRY\\DIRECTRY\\DIRECTRY\\DIRECTRY\\DIRECTRY\\DIRECTRY\\070494.TFX"
               "\": C:\\DIRECTRY\\DIRECTRY\\DIRECTRY\\DIRECTRY\\DIRECTRY\\DIRECTRY\\DIRECTRY\\DIRECTRY\\DIRECTRY\\"
               "DIRECTRY\\DIRECTRY\\DIRECTRY\\DIRECTRY\\DIRECTRY\\070494.TFX is 139 characters long, more than 129; a "
               "run stops with \"Bad file name\" when it creates it",
               1},
        Broken{"NoSuchDrive",
               [](const Scratch& s, Environment&) { s.write("ALMANAC.CFG", configurationWith(4, "\"D:\\OUT\\\"")); },
               "ALMANAC.CFG records 4, 5 and 9: today's colour screen file \"D:\\OUT\\070494.CLR\": there is no drive "
               "D:; a run stops with \"Device unavailable\" when it creates it",
               1},
        Broken{"YesterNotSixDigits",
               [](const Scratch& s, Environment&) { s.write("YESTER.DAT", "ALMANAC\r\n"); },
               "YESTER.DAT: holds \"ALMANAC\", not a six-digit dated name; a dated run deletes none of the previous "
               "day's files",
               1},
        Broken{"EarlierOutputs",
               [](const Scratch& s, Environment&) {
                 // Only the two pages of 061594 may be in the finding, in order of name and not of
                 // writing. As the whole line is compared, naming 070394.CLR or NOTES.TXT in it
                 // would fail the case.
                 for (const char* page : {"OUT/061594.CLR", "OUT/061594.ASC", "OUT/070394.CLR", "OUT/NOTES.TXT"})
                   s.write(page, "page\r\n");
               },
               "OUT\\061594.ASC, OUT\\061594.CLR: outputs of an earlier day; no later run removes them: a dated run "
               "deletes only the day YESTER.DAT names",
               1},
        Broken{"WeekdayProgramMissing",
               [](const Scratch& s, Environment& e) {
                 // Takes the page compiler off PATH along with the weekday program; this case
                 // looks for the weekday line alone.
                 e.helpersOnPath = false;
                 // 4 July 1994 was a Monday, weekday 1, so a left-over 3 is a value a run can read
                 // but that is wrong for today. Without this file the finding would tell of a stop
                 // with "File not found" instead.
                 s.write("WEEKDAY.DAT", "3\r\n");  // an earlier Wednesday's
               },
               "a run needs the weekday program weekday, which it starts as WEEKDAY.EXE: not in {HOST}/ nor on PATH "
               "(/usr/bin:/bin); a run says \"Bad command or file name\" and goes on: it reads the WEEKDAY.DAT an "
               "earlier day left: a run takes weekday 3, not today's 1, and chooses the weekday celebrations of "
               "another day; fix: install weekday, which comes with almanac, in {INSTALLED}, and put that on PATH",
               1},
        Broken{"PageCompilerMissing",
               [](const Scratch& s, Environment&) {
                 // Nothing creates BIN, so the compiler is missing there although the helpers are
                 // on PATH: a directory named in record 6 is the one place a run looks.
                 s.write("ALMANAC.CFG", settingsFile([](Settings& c) { c.compilerDirectory = "BIN\\"; }));
               },
               "a run needs the page compiler fxcomp, which it starts as BIN\\FXCOMP: not in {HOST}/BIN/; a run says "
               "\"Bad command or file name\" and goes on: today's page script is written, but no picture of the page "
               "(.SVG) is drawn from it; fix: put fxcomp in {HOST}/BIN/, or empty record 6 of ALMANAC.CFG, for a run "
               "to look on PATH",
               1}),
    [](const ::testing::TestParamInfo<Broken>& info) { return std::string(info.param.name); });

// Box art in code page 437: pieces whose bytes happen to make UTF-8 (C4 BF,
// "─┐") among others that do not, and short ones that do alone.
TEST(Check, CodePage437BoxArtIsNoFinding) {
  // The samples have keys of 5 July, so they are proper entries of this month's file and raise no
  // finding about their keys. The last one holds accented letters and shades instead of box
  // pieces.
  for (const char* art : {"B0705 \xDA\xC4\xC4\xBF\r\nB0705 \xC0\xC4\xC4\xD9\r\n",
                          "E0705 \xC9\xCD\xCD\xBB Boxed \xC8\xCD\xCD\xBC\r\n",
                          "B0705 \xC4\xBF\r\nB0705 \xDA\xBF \xC9\xBB\r\n",
                          "E0705 Zo\x89 B\x81rgi, \xB0\xB1\xB2 \xDB\xDB\r\n"}) {
    // A new directory for each sample, so that one cannot hide or cause a finding of another.
    Scratch scratch;
    layOutCleanDirectory(scratch);
    // Adds the sample after the laid-out lines, which end in CR LF, instead of replacing them.
    scratch.write("JUL.DAT", *scratch.read("JUL.DAT") + art);
    Outcome outcome = scratch.run(builtProgram("almanac"), checking());
    // One line means the summary alone, so a note, which would leave the status at 0, fails here
    // as well.
    EXPECT_EQ(linesOf(outcome.output).size(), 1u) << outcome.output;
    EXPECT_EQ(outcome.status, 0) << art;
  }
}

// A damaged file and the exact bytes it must hold once the printed commands have run.
struct Mend {
  const char* name;
  const char* file;
  // A std::string, as some cases build the file with configurationText or configurationWith.
  std::string before;
  std::string after;  // the file once every fix --check printed has run
};

// Uses the same clean layout as BrokenBoard, but tries the fixes out instead of reading them.
class PrintedFix : public ::testing::TestWithParam<Mend> {};

/// The commands of the findings' "fix: ..." in `output`, in their order.
std::vector<std::string> fixesIn(const std::string& output) {
  // Takes what follows the seven characters of "; fix: " to the end of the line. That is a command
  // only for findings that end in their fix; one that goes on after it, or gives its advice in
  // words, would not run in a shell.
  std::vector<std::string> fixes;
  for (const std::string& line : linesOf(output))
    if (std::size_t at = line.find("; fix: "); at != std::string::npos) fixes.push_back(line.substr(at + 7));
  // A line without a fix, such as the summary, adds nothing, so a clean board gives an empty list.
  return fixes;
}

// Each command is run as printed, by the shell, in the board directory, with
// nothing on PATH but the base system's directories.
TEST_P(PrintedFix, MendsTheFileAndCheckThenFindsNothing) {
  // The commands come from a single --check and run in the order printed, so each must still work
  // on the file as the ones before it left it.
  Scratch scratch;
  layOutCleanDirectory(scratch);
  scratch.write(GetParam().file, GetParam().before);
  std::vector<std::string> fixes = fixesIn(scratch.run(builtProgram("almanac"), checking()).output);
  // Without this a --check that printed no fix would pass the loop below untried.
  ASSERT_FALSE(fixes.empty());
  for (const std::string& fix : fixes) {
    Environment shell;
    // Keeps the board's own programs out of reach, so a command that needed one of them would fail
    // here.
    shell.helpersOnPath = false;
    shell.arguments = {"-c", fix};
    Outcome fixed = scratch.run("/bin/sh", shell);
    // EXPECT lets the remaining commands run, and the message shows which one failed and what it
    // printed.
    EXPECT_EQ(fixed.status, 0) << fix << "\n" << fixed.output;
  }
  // Compares bytes, so lines that were already right must come through unchanged too.
  EXPECT_EQ(scratch.read(GetParam().file), GetParam().after);
  // A second --check must print the summary alone: the fix has cured the fault in the program's
  // own eyes and brought in no new one.
  Outcome after = scratch.run(builtProgram("almanac"), checking());
  EXPECT_EQ(linesOf(after.output).size(), 1u) << after.output;
  EXPECT_EQ(after.status, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Findings, PrintedFix,
    ::testing::Values(
        Mend{"LineAddedWithEcho", "JUL.DAT", "B0704 One\r\nE0704 Two\r\nC0704  Three\n",
             "B0704 One\r\nE0704 Two\r\nC0704  Three\r\n"},
        Mend{"LfLineEnds", "JUL.DAT", "B0704 One\nE0704 Two\nC0704  Three",
             "B0704 One\r\nE0704 Two\r\nC0704  Three\r\n"},
        Mend{"Utf8File", "JUL.DAT", "B0704 Jos\xC3\xA9\r\nE0704 Zo\xC3\xAB\r\nC0704  Day\r\n",
             "B0704 Jos\x82\r\nE0704 Zo\x89\r\nC0704  Day\r\n"},
        Mend{"Utf8LineAddedWithEchoAmongBoxArt", "JUL.DAT",
             "B0704 \xDA\xC4\xC4\xBF\r\nE0704 Two\r\nC0704  \xC4\xBF\r\nB0704 Zo\xC3\xAB B\xC3\xBCrgi\n",
             "B0704 \xDA\xC4\xC4\xBF\r\nE0704 Two\r\nC0704  \xC4\xBF\r\nB0704 Zo\x89 B\x81rgi\r\n"},
        Mend{"Utf8LinesAmongCodePage437", "JUL.DAT",
             "B0704 Jos\xC3\xA9\r\nE0704 Zo\x89\r\nE0704 Zo\xC3\xAB\r\nC0704  Day\r\n",
             "B0704 Jos\x82\r\nE0704 Zo\x89\r\nE0704 Zo\x89\r\nC0704  Day\r\n"},
        Mend{"ByteOrderMark", "JUL.DAT", "\xEF\xBB\xBF" "B0704 One\r\nC0704  Day\r\n", "B0704 One\r\nC0704  Day\r\n"},
        Mend{"ConfigurationLfLineEnds", "ALMANAC.CFG", withLfLineEnds(configurationText({})),
             configurationText({})},
        Mend{"Utf8Configuration", "ALMANAC.CFG", configurationWith(11, "\"Bis morgen, Zo\xC3\xAB\""),
             configurationWith(11, "\"Bis morgen, Zo\x89\"")}),
    [](const ::testing::TestParamInfo<Mend>& info) { return std::string(info.param.name); });

// Finds the line --check names, then proves the number with two real runs, one just short of that
// line and one including it. No line number is written down, so the test holds wherever the limit
// lies within the sixty lines.
TEST(Check, NamesTheLineAtWhichARunRunsOutOfStringSpace) {
  Scratch scratch;
  layOutCleanDirectory(scratch);
  std::vector<std::string> lines;
  // Each line is 6 + 994 = 1,000 characters before its CR LF, 60,000 in all, with the fill letter
  // changing from line to line and starting again after 26.
  for (int i = 0; i < 60; ++i) lines.push_back("E0705 " + std::string(994, 'a' + static_cast<char>(i % 26)) + "\r\n");
  // Gives the first `count` lines as one file. It holds `lines` by reference, so it is valid only
  // while that vector lives.
  auto julyOf = [&lines](std::size_t count) {
    std::string file;
    for (std::size_t i = 0; i < count; ++i) file += lines[i];
    return file;
  };
  scratch.write("JUL.DAT", julyOf(lines.size()));
  Outcome outcome = scratch.run(builtProgram("almanac"), checking());
  std::vector<std::string> output = linesOf(outcome.output);
  ASSERT_FALSE(output.empty());
  const std::string& first = output[0];
  // Starts after the eight characters of "JUL.DAT:", so it finds the colon that ends the line
  // number.
  std::size_t colon = first.find(':', 8);
  ASSERT_EQ(first.substr(0, 8), "JUL.DAT:") << first;
  // 84 is the length of the expected text, which stops before the step number, so that number is
  // left open.
  EXPECT_EQ(first.substr(colon, 84),
            ": with the lines up to this one held, a run stops with \"Out of string space\" at step");
  EXPECT_EQ(outcome.status, 1);

  // A run with the lines before it gets past loading; with that line it stops there.
  std::size_t line = std::stoul(first.substr(8, colon - 8));
  // If --check names line n, the file of n - 1 lines must end with status 0 and the file of n
  // lines with 255. A number one too high or too low fails one of the two.
  for (auto [count, status] : {std::pair{line - 1, 0}, std::pair{line, 255}}) {
    Scratch run;
    // The layout of a dated run is enough here, as this is a run proper and not a --check.
    layOutDatedRun(run);
    run.write("JUL.DAT", julyOf(count));
    Outcome ran = run.run(builtProgram("almanac"));
    EXPECT_EQ(ran.status, status) << count << " lines";
    if (status == 255) {
      std::string fatal = fatalText("Out of string space");
      // Compares the end of the output with the fatal text, whose location is masked. The offset
      // comes from the unmasked output, so it relies on masking keeping the length.
      EXPECT_EQ(maskedLocation(ran.output).substr(ran.output.size() - fatal.size()), fatal);
    }
  }
}

// The whole output is compared, which also fixes the order of the findings by line and shows that
// the good lines, 1 and 7 to 11, are not named.
TEST(Check, NamesFileLineAndFaultOfEveryLineThatCanNeverBeChosen) {
  Scratch scratch;
  layOutCleanDirectory(scratch);
  // Six lines, of which the first is good and the other five each have a different fault. The bad
  // celebration of today is also why the summary ends in "no celebration".
  std::string july = "B0704 fine\r\nb0704 lower\r\nB0804 other month\r\nE0732 no such day\r\n"
                     "C0704 7bad weekday\r\nno key at all\r\n";
  for (int i = 1; i <= 6; ++i) july += "B0705 person " + std::to_string(i) + "\r\n";
  scratch.write("JUL.DAT", july);
  auto before = scratch.snapshot();
  Outcome outcome = scratch.run(builtProgram("almanac"), checking());
  // Ends in a line feed, so each use closes its line.
  const std::string never = "; a run never shows this line\n";
  EXPECT_EQ(outcome.output,
            "JUL.DAT:2: lower-case category letter 'b'" + never +
                "JUL.DAT:3: key for month 08, not this file's month" + never +
                "JUL.DAT:4: day 32 does not exist in this month" + never +
                "JUL.DAT:5: celebration with '7' at character 7 (a blank, or a weekday digit 0 to 6)" + never +
                "JUL.DAT:6: no entry key (B, E or C and MMDD)" + never +
                "JUL.DAT:12: birthday of 07/05 after the slots of its day are taken by lines above it" + never +
                "ALMANAC.CFG: ok; JUL.DAT: 12 lines, 6 never shown; today 07/04: 1 birthday, 0 events, no "
                "celebration\n");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(scratch.snapshot(), before);
}

// Runs the same July file with the page script switched on and off: the sixth event still reaches
// the page script in the first case and nothing at all in the second.
TEST(Check, TheSixthEventOfADayIsInThePageScriptOnly) {
  for (int pageScript : {1, 0}) {
    Scratch scratch;
    Settings settings;
    settings.pageScriptSwitch = pageScript;
    layOutCleanDirectory(scratch, settings);
    std::string july;
    for (int i = 1; i <= 6; ++i) july += "E0705 event " + std::to_string(i) + "\r\n";
    scratch.write("JUL.DAT", july);
    Outcome outcome = scratch.run(builtProgram("almanac"), checking());
    EXPECT_EQ(linesOf(outcome.output)[0],
              pageScript ? "JUL.DAT:6: note: event of 07/05 in the slot that has no screen row; a run puts it in the "
                           "page script only"
                         : "JUL.DAT:6: event of 07/05 in the slot that has no screen row; a run never shows this line");
    // Shown somewhere is a note and leaves the status at 0; shown nowhere is a finding and makes
    // it 1.
    EXPECT_EQ(outcome.status, pageScript ? 0 : 1);
  }
}

// The bare board: configuration and eleven month files, with the rest missing. The expected text
// fixes the order of the findings too, and each missing file or directory is given by both its DOS
// and its host path.
TEST(Check, NamesWhatADatedRunNeedsByDosAndHostPath) {
  Scratch scratch;
  Settings settings;
  // Nothing creates this directory, so it is one more thing the run lacks.
  settings.outputDirectory = "PAGES\\";
  // Written by hand, since layOutCleanDirectory would supply the very files that must be missing.
  scratch.write("ALMANAC.CFG", configurationText(settings));
  for (const char* month : kMonths)
    if (std::string(month) != "JUL") scratch.write(std::string(month) + ".DAT", "");
  Environment environment = checking();
  // Makes both helpers missing. As there is no old WEEKDAY.DAT either, the summary has the run
  // stop at step 5, on that file.
  environment.helpersOnPath = false;
  Outcome outcome = scratch.run(builtProgram("almanac"), environment);
  EXPECT_EQ(outcome.output,
            placed("JUL.DAT: missing; a run in its month stops with \"File not found\"\n"
                   "a run needs the weekday program weekday, which it starts as WEEKDAY.EXE: not in {HOST}/ nor on "
                   "PATH (/usr/bin:/bin); a run says \"Bad command or file name\" and goes on: it reads the "
                   "WEEKDAY.DAT an earlier day left: a run stops reading it with \"File not found\"; fix: install "
                   "weekday, which comes with almanac, in {INSTALLED}, and put that on PATH\n"
                   "a run needs the month file of today {HERE}\\JUL.DAT (on this host {HOST}/JUL.DAT): not found\n"
                   "a run needs the name of the last dated run {HERE}\\YESTER.DAT (on this host {HOST}/YESTER.DAT): "
                   "not found\n"
                   "a run needs the output directory {HERE}\\PAGES\\ (on this host {HOST}/PAGES/): Path not found\n"
                   "a run needs the page compiler fxcomp, which it starts as FXCOMP: not in {HOST}/ nor on PATH "
                   "(/usr/bin:/bin); a run says \"Bad command or file name\" and goes on: today's page script is "
                   "written, but no picture of the page (.SVG) is drawn from it; fix: install fxcomp, which comes "
                   "with almanac, in {INSTALLED}, and put that on PATH\n"
                   "ALMANAC.CFG: ok; JUL.DAT: missing; today 07/04: a run stops with \"File not found\" at step 5 "
                   "(weekday) on {HERE}\\WEEKDAY.DAT (on this host {HOST}/WEEKDAY.DAT)\n",
                   scratch));
  EXPECT_EQ(outcome.status, 1);
}

// A board copied as root and never given to its user, or made read-only: a
// run as that user can write neither WEEKDAY.DAT nor its pages there.
TEST(Check, NamesABoardOrOutputDirectoryARunCannotWriteWithTheFix) {
  struct Place {
    // Relative to the scratch directory; empty means the board directory itself.
    const char* directory;
    const char* finding;
  };
  for (const Place& place : {
           Place{"", "a run needs the board directory {HERE}\\ (on this host {HOST}/): root cannot create files in "
                     "it: it is root's, mode 500; fix: chmod u+wx {HOST}; the weekday program cannot write "
                     "WEEKDAY.DAT there, nor a dated run YESTER.DAT\n"},
           Place{"OUT", "a run needs the output directory {HERE}\\OUT\\ (on this host {HOST}/OUT/): root cannot "
                        "create files in it: it is root's, mode 555; fix: chmod u+wx {HOST}/OUT; a run can make no "
                        "output there\n"},
       }) {
    // Names the place in a failure message, since both passes go through the same expectations.
    SCOPED_TRACE(place.finding);
    Scratch scratch;
    layOutCleanDirectory(scratch);
    // Removes just the owner's write permission, which turns 755 into the 555 of the output
    // directory's finding. It comes after the layout, which has to write there.
    std::filesystem::permissions(scratch.hostPath(place.directory), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    Environment environment = checking();
    // Root normally passes over file modes, so without this the directory would still be writable
    // for the run and there would be nothing to report.
    environment.fileModesBind = true;
    Outcome outcome = scratch.run(builtProgram("almanac"), environment);
    // Gives the permission back before the expectations, so a failed one cannot leave the
    // directory read-only.
    std::filesystem::permissions(scratch.hostPath(place.directory), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    // Looks for the finding within the output, as other lines may stand around it.
    EXPECT_NE(outcome.output.find(placed(place.finding, scratch)), std::string::npos) << outcome.output;
    EXPECT_EQ(outcome.status, 1);
  }
}

// A configuration that cannot be read must still give a finding and a closing summary, not end the
// check.
TEST(Check, ReportsAConfigurationThatStopsARun) {
  Scratch scratch;
  layOutCleanDirectory(scratch);
  // Four records and then the end of the file, so reading stops at the fifth.
  scratch.write("ALMANAC.CFG", "\"a\"\r\n\"b\"\r\n1\r\n\"OUT\\\"\r\n");
  Outcome outcome = scratch.run(builtProgram("almanac"), checking());
  EXPECT_EQ(linesOf(outcome.output)[0], "ALMANAC.CFG: a run stops reading it with \"Input past end of file\"");
  // Compares 23 characters, up to and including the blank after "not read;", and leaves the rest
  // of the summary open.
  EXPECT_EQ(linesOf(outcome.output).back().substr(0, 23), "ALMANAC.CFG: not read; ");
  EXPECT_EQ(outcome.status, 1);
}

// Tells two kinds of bad YESTER.DAT apart. A wrong name is a finding, but the run goes on and the
// summary stays clean; an empty file stops the run, so the summary changes as well.
TEST(Check, SaysWhatADatedRunMakesOfTheNameInYesterDat) {
  struct Case {
    const char* yester;
    // Empty when --check has nothing to say, which also decides the expected status below.
    const char* report;
    std::string summary;
  };
  // Makes the summary of a run that stops on YESTER.DAT. The marks stay in it until placed() fills
  // them in, as the scratch directory does not exist yet.
  auto stopsAtStep8 = [](const char* message) {
    return kSummaryStart + "a run stops with \"" + message +
           "\" at step 8 (dated names) on {HERE}\\YESTER.DAT (on this host {HOST}/YESTER.DAT)\n";
  };
  for (const Case& c : {
           Case{"070394\r\n", "", kCleanSummary},
           Case{"x & touch PWNED\r\n",
                "YESTER.DAT: holds \"x & touch PWNED\", not a six-digit dated name; a dated run deletes none of the "
                "previous day's files\n",
                kCleanSummary},
           Case{"..\\..\\X\r\n",
                "YESTER.DAT: holds \"..\\..\\X\", not a six-digit dated name; a dated run deletes none of the previous "
                "day's files\n",
                kCleanSummary},
           Case{"\r\n",
                "YESTER.DAT: holds \"\", not a six-digit dated name; a dated run deletes none of the previous day's "
                "files\n",
                kCleanSummary},
           Case{"", "YESTER.DAT: a dated run stops reading it with \"Input past end of file\"\n",
                stopsAtStep8("Input past end of file")},
       }) {
    Scratch scratch;
    layOutCleanDirectory(scratch);
    scratch.write("YESTER.DAT", c.yester);
    Outcome outcome = scratch.run(builtProgram("almanac"), checking());
    // Finding and summary together must be the entire output. A name with shell characters or
    // parent directories must therefore appear just as it stands in the file, between quotes.
    EXPECT_EQ(outcome.output, placed(c.report + c.summary, scratch)) << c.yester;
    // Derives the status from the report: 0 for the good name 070394, which has none, and 1 for
    // the others.
    EXPECT_EQ(outcome.status, *c.report ? 1 : 0) << c.yester;
  }
}

}  // namespace
}  // namespace almanac::e2e
