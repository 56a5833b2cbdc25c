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

}  // namespace
}  // namespace almanac::e2e
