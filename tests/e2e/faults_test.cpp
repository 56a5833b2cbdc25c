// A dated run on a disk that fails it: a file-size limit at every byte count
// up to the largest output, and output places that cannot be written. The
// run always ends with its own failure or with complete outputs, and
// YESTER.DAT always holds a whole name.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>

#include "support/almanac_setup.h"
#include "support/harness.h"
#include "support/named_case.h"
#include "support/expected_panel.h"

namespace almanac::e2e {
namespace {

namespace fs = std::filesystem;

// Only a name of six digits makes the previous-name file, as long as the new
// YESTER.DAT.
const std::string kOldName = "070394\r\n";
const std::string kNewName = "070494\r\n";
const std::vector<std::string> kTodaysOutputs = outputsNamed("070494");

/// A dated run of 4 July 1994 with the previous run's outputs in place.
void layOutRun(const Scratch& scratch, const Settings& settings = {}) {
  layOutDatedRun(scratch, settings);
  scratch.write("YESTER.DAT", kOldName);
  scratch.write("WEEKDAY.DAT", "1\r\n");
  for (const std::string& name : outputsNamed("070394")) scratch.write(name, "old\r\n");
}

/// Helper programs that do nothing stand in for the weekday program and the
/// page compiler, so that every byte on the disk and on the console is the
/// run's own.
class IdleHelpers {
 public:
  IdleHelpers() {
    for (const char* name : {"weekday", "fxcomp"}) fs::create_symlink("/bin/true", directory_.hostPath(name));
  }
  std::string path() const { return directory_.path(); }

 private:
  Scratch directory_;
};

struct LimitedRun {
  Outcome outcome;
  std::map<std::string, std::string> files;
};

LimitedRun runWithLimit(const IdleHelpers& helpers, std::optional<std::uint64_t> limit) {
  Scratch scratch;
  layOutRun(scratch);
  Environment environment;
  environment.pathDirectories = {helpers.path()};
  environment.fileSizeLimit = limit;
  Outcome outcome = scratch.run(builtProgram("almanac"), environment);
  return {outcome, scratch.snapshot()};
}

std::size_t largestOutput(const std::map<std::string, std::string>& files) {
  std::size_t largest = 0;
  for (const std::string& name : kTodaysOutputs) largest = std::max(largest, files.at(name).size());
  return largest;
}

void expectStoppedWithWholeFiles(const LimitedRun& run, const LimitedRun& full, std::uint64_t limit) {
  EXPECT_EQ(maskedLocation(run.outcome.output), test::panelAsFileBytes() + fatalText("Disk full"));
  // YESTER.DAT is replaced once its 8 bytes fit, before any output is made.
  EXPECT_EQ(run.files.at("YESTER.DAT"), limit >= kNewName.size() ? kNewName : kOldName);
  for (const std::string& name : kTodaysOutputs) {
    if (!run.files.contains(name)) continue;
    const std::string& bytes = run.files.at(name);
    EXPECT_LE(bytes.size(), limit) << name;
    EXPECT_TRUE(full.files.at(name).starts_with(bytes)) << name << " is no beginning of the full file";
  }
}

TEST(FileSizeLimit, EndsInDiskFullOrWithCompleteOutputsAtEveryByteCount) {
  IdleHelpers helpers;
  LimitedRun full = runWithLimit(helpers, std::nullopt);
  ASSERT_EQ(full.outcome.status, 0) << full.outcome.output;
  const std::size_t largest = largestOutput(full.files);
  ASSERT_GT(largest, 500u);

  std::vector<LimitedRun> runs(largest + 1);
  inParallel(runs.size(), [&](std::size_t limit) { runs[limit] = runWithLimit(helpers, limit); });

  for (std::uint64_t limit = 0; limit < runs.size(); ++limit) {
    SCOPED_TRACE("file-size limit " + std::to_string(limit));
    const LimitedRun& run = runs[limit];
    if (limit >= largest) {
      EXPECT_EQ(run.outcome.status, 0);
      EXPECT_EQ(run.outcome.output, full.outcome.output);
      EXPECT_EQ(run.files, full.files);
    } else {
      EXPECT_EQ(run.outcome.status, 255);
      expectStoppedWithWholeFiles(run, full, limit);
    }
  }
}

/// Whether the directory refuses new files to this process; a privileged
/// process writes whatever the mode says.
/// Whether a program run with file modes binding is refused a new file in
/// the directory.
bool refusesNewFiles(const Scratch& scratch, const std::string& directory) {
  Environment probe;
  probe.fileModesBind = true;
  probe.arguments = {"-c", "{ : > \"$1/PROBE\"; } 2>/dev/null && rm \"$1/PROBE\"", "sh", scratch.hostPath(directory)};
  return scratch.run("/bin/sh", probe).status != 0;
}

using Files = std::map<std::string, std::string>;

struct PlaceCase : NamedCase {
  std::string baseName;
  void (*spoil)(const Scratch&);
  std::string message;
  std::string yester;
  Files outputDirectory;  // what the output directory holds afterwards
  // The place is made unwritable by its mode, which needs an unprivileged run.
  const char* modeChanged = nullptr;
  // The fatal location, when the case pins the step.
  const char* location = nullptr;
};

void replaceByFile(const Scratch& scratch, const std::string& name) {
  fs::remove_all(scratch.hostPath(name));
  scratch.write(name, "in the way\r\n");
}

void makeUnwritable(const Scratch& scratch, const std::string& name) {
  fs::permissions(scratch.hostPath(name), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
}

const Files kPrevious = [] {
  Files files;
  for (const std::string& name : outputsNamed("070394")) files[name] = "old\r\n";
  return files;
}();

Files withPrevious(Files files) {
  files.insert(kPrevious.begin(), kPrevious.end());
  return files;
}

const PlaceCase kPlaceCases[] = {
    {{"OutputDirectoryIsAFile"}, "Today", [](const Scratch& s) { replaceByFile(s, "OUT"); }, "Path not found",
     kOldName, {}},
    {{"OutputDirectoryIsAFileOnAnUndatedRun"}, "PAGE", [](const Scratch& s) { replaceByFile(s, "OUT"); },
     "Path not found", kOldName, {}},
    {{"PreviousNameFileIsADirectory"}, "Today", [](const Scratch& s) { s.makeDirectory("OUT/070394.ANS"); },
     "Path/File access error", kOldName, withPrevious({{"OUT/070394.ANS/", ""}})},
    {{"PageScriptIsADirectory"}, "Today", [](const Scratch& s) { s.makeDirectory("OUT/070494.TFX"); },
     "Path/File access error", kNewName, {{"OUT/070494.TFX/", ""}}},
    {{"ColourScreenIsADirectory"}, "Today", [](const Scratch& s) { s.makeDirectory("OUT/070494.CLR"); },
     "Path/File access error", kNewName, {{"OUT/070494.CLR/", ""}}},
    {{"PlainScreenIsADirectory"}, "Today", [](const Scratch& s) { s.makeDirectory("OUT/070494.ASC"); },
     "Path/File access error", kNewName, {{"OUT/070494.ASC/", ""}}},
    {{"OutputDirectoryUnwritable"}, "Today", [](const Scratch& s) { makeUnwritable(s, "OUT"); },
     "Path/File access error", kOldName, kPrevious, "OUT"},
    // Yesterday's colour file is the previous-name file a dated run writes first:
    // a directory that takes no new file stops the run before that, with
    // YESTER.DAT and yesterday's pages as they were.
    {{"OutputDirectoryUnwritableWithThePreviousNameFile"}, "Today",
     [](const Scratch& s) {
       s.write("OUT/070394.ANS", "old\r\n");
       makeUnwritable(s, "OUT");
     },
     "Path/File access error", kOldName, withPrevious({{"OUT/070394.ANS", "old\r\n"}}), "OUT", "0008:0000"},
    {{"WorkingDirectoryUnwritable"}, "Today", [](const Scratch& s) { makeUnwritable(s, ""); },
     "Path/File access error", kOldName, withPrevious({{"OUT/070394.ANS", "070394\r\n"}}), ""},
};

class UnwritablePlace : public testing::TestWithParam<PlaceCase> {
 protected:
  void TearDown() override {
    if (GetParam().modeChanged) fs::permissions(scratch_.hostPath(GetParam().modeChanged), fs::perms::owner_all);
  }

  Scratch scratch_;
};

TEST_P(UnwritablePlace, StopsTheRunWithItsFailure) {
  Settings settings;
  settings.baseName = GetParam().baseName;
  layOutRun(scratch_, settings);
  GetParam().spoil(scratch_);
  if (GetParam().modeChanged && !refusesNewFiles(scratch_, GetParam().modeChanged))
    GTEST_SKIP() << "the programs run write into directories whatever their mode";

  Environment environment;
  environment.fileModesBind = true;
  Outcome outcome = scratch_.run(builtProgram("almanac"), environment);

  EXPECT_EQ(maskedLocation(outcome.output), test::panelAsFileBytes() + fatalText(GetParam().message));
  EXPECT_EQ(outcome.status, 255);
  if (GetParam().location) {
    EXPECT_NE(outcome.output.find(std::string("address ") + GetParam().location), std::string::npos);
  }
  EXPECT_EQ(scratch_.read("YESTER.DAT"), GetParam().yester);
  Files outputDirectory;
  for (const auto& [name, bytes] : scratch_.snapshot())
    if (name.starts_with("OUT/") && name != "OUT/") outputDirectory[name] = bytes;
  EXPECT_EQ(outputDirectory, GetParam().outputDirectory);
}

INSTANTIATE_TEST_SUITE_P(E2e, UnwritablePlace, testing::ValuesIn(kPlaceCases), caseName<PlaceCase>);

}  // namespace
}  // namespace almanac::e2e
