// A YESTER.DAT holding something other than a plain name: it neither
// reaches outside the output directory nor runs anything.
#include <gtest/gtest.h>

#include <map>

#include "support/almanac_setup.h"
#include "support/harness.h"
#include "support/named_case.h"
#include "support/expected_panel.h"

namespace almanac::e2e {
namespace {

const std::string kOutputDirectory = "RUN/OUT/";

struct YesterCase : NamedCase {
  const char* text;
};

const YesterCase kYesterCases[] = {
    {{"ShellList"}, "x & touch PWNED"},
    {{"TwoStepsUp"}, "..\\..\\X"},
    {{"OneStepUp"}, "..\\X"},
    {{"Wildcard"}, "*"},
    {{"Substitution"}, "$(touch PWNED)"},
    {{"Backquotes"}, "`touch PWNED`"},
    {{"Semicolon"}, "a;touch PWNED"},
    {{"NameThenShellList"}, "X.TXT & touch PWNED"},
};

class YesterName : public testing::TestWithParam<YesterCase> {};

/// The snapshot without the output directory, which the run may change.
std::map<std::string, std::string> outsideOutputs(std::map<std::string, std::string> files) {
  std::erase_if(files, [](const auto& file) { return file.first.starts_with(kOutputDirectory); });
  return files;
}

TEST_P(YesterName, TouchesNothingOutsideTheOutputDirectory) {
  Scratch scratch;
  layOutDatedRun(scratch, {}, "RUN");
  std::string yester = std::string(GetParam().text) + "\r\n";
  scratch.write("RUN/YESTER.DAT", yester);
  scratch.write("RUN/WEEKDAY.DAT", "1\r\n");
  for (const char* name : {"X.TXT", "X.ANS", "RUN/X.TXT"}) scratch.write(name, "keep\r\n");
  auto before = outsideOutputs(scratch.snapshot());

  Environment environment;
  environment.directory = "RUN";
  Outcome outcome = scratch.run(builtProgram("almanac"), environment);

  auto after = outsideOutputs(scratch.snapshot());
  std::string written = after["RUN/YESTER.DAT"];
  EXPECT_TRUE(written == yester || written == "070494\r\n") << written;
  after["RUN/YESTER.DAT"] = yester;
  EXPECT_EQ(after, before);
  EXPECT_FALSE(scratch.holdsName("PWNED"));
  if (outcome.status != 0) {
    EXPECT_EQ(maskedLocation(outcome.output), test::panelAsFileBytes() + fatalText("Bad file name"));
    EXPECT_EQ(outcome.status, 255);
  }
}

INSTANTIATE_TEST_SUITE_P(E2e, YesterName, testing::ValuesIn(kYesterCases), caseName<YesterCase>);

// Only a name of six digits is one a dated run gave: any other names no
// outputs of the program's own, even where it names the board's own files.
TEST(YesterNameOfTheBoardsOwnFiles, IsNeitherWrittenNorDeleted) {
  for (const char* name : {"ALMANAC", "YESTER", "MAR", "JUL"}) {
    SCOPED_TRACE(name);
    Scratch scratch;
    Settings settings;
    settings.outputDirectory = "";
    layOutDatedRun(scratch, settings);
    scratch.write("YESTER.DAT", std::string(name) + "\r\n");
    scratch.write("WEEKDAY.DAT", "1\r\n");
    scratch.write("MAR.DAT", "B0304 Someone of March\r\n");
    std::map<std::string, std::string> before = scratch.snapshot();
    Outcome outcome = scratch.run(builtProgram("almanac"));

    EXPECT_EQ(outcome.output, test::panelAsFileBytes());
    EXPECT_EQ(outcome.status, 0);
    std::map<std::string, std::string> after = scratch.snapshot();
    EXPECT_EQ(after["YESTER.DAT"], "070494\r\n");
    after["YESTER.DAT"] = before["YESTER.DAT"];
    for (const auto& [file, bytes] : before) EXPECT_EQ(after[file], bytes) << file;
    for (const char* made : {"070494.TFX", "070494.CLR", "070494.ASC"}) EXPECT_TRUE(after.contains(made)) << made;
    EXPECT_FALSE(after.contains(std::string(name) + ".ANS"));
  }
}

}  // namespace
}  // namespace almanac::e2e
