// A board file that never ends, as whoever may edit the board can leave one:
// a link to /dev/zero, or a sparse file of 64 GB of zeros (byte 0 is dropped
// by every read, so its reads take no text). Every mode of almanac ends with
// its own failure within seconds instead of reading on for good with the
// directory lock held, and --check names the file.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <tuple>

#include "support/almanac_setup.h"
#include "support/harness.h"

namespace almanac::e2e {
namespace {

namespace fs = std::filesystem;

enum class Endless { LinkToZeros, SparseZeros };

struct EndlessKind {
  Endless endless;
  const char* name;
  const char* failure;  // the run's
  const char* named;    // in --check's line of the file
};

const EndlessKind kKinds[] = {
    {Endless::LinkToZeros, "LinkToZeros", "File not found", "a character device, not a regular file"},
    {Endless::SparseZeros, "SparseZeros", "Out of string space", "Out of string space"},
};

const char* const kFiles[] = {"ALMANAC.CFG", "JUL.DAT", "YESTER.DAT"};

struct Mode {
  const char* name;
  const char* option;  // none for the run
  int status;          // the run's is 255
};

const Mode kModes[] = {{"Run", nullptr, 255}, {"Check", "--check", 1}, {"Show", "--show", 1}, {"Html", "--html", 1}};

void makeEndless(const Scratch& scratch, const std::string& file, Endless endless) {
  std::string path = scratch.hostPath(file);
  fs::remove(path);
  if (endless == Endless::LinkToZeros) {
    fs::create_symlink("/dev/zero", path);
    return;
  }
  scratch.write(file, "");
  fs::resize_file(path, std::uintmax_t{64} << 30);
}

using EndlessCase = std::tuple<const char*, EndlessKind, Mode>;

class EndlessBoardFile : public testing::TestWithParam<EndlessCase> {};

TEST_P(EndlessBoardFile, EndsEveryModeWithItsFailure) {
  auto [file, kind, mode] = GetParam();
  Scratch scratch;
  layOutDatedRun(scratch);
  makeEndless(scratch, file, kind.endless);
  Environment environment;
  if (mode.option) environment.arguments = {mode.option};
  environment.timeLimit = std::chrono::seconds(20);

  Outcome outcome = scratch.run(builtProgram("almanac"), environment);

  ASSERT_EQ(outcome.status, mode.status) << outcome.output;
  if (!mode.option) {
    EXPECT_TRUE(maskedLocation(outcome.output).ends_with(fatalText(kind.failure))) << outcome.output;
  } else if (std::string(mode.option) == "--check") {
    bool named = false;
    for (std::size_t at = 0; (at = outcome.output.find(file, at)) != std::string::npos; ++at) {
      std::size_t end = outcome.output.find('\n', at);
      named = named || outcome.output.substr(at, end - at).find(kind.named) != std::string::npos;
    }
    EXPECT_TRUE(named) << outcome.output;
  }
}

std::string caseNameOf(const testing::TestParamInfo<EndlessCase>& info) {
  std::string file = std::get<0>(info.param);
  file.erase(file.find('.'), 1);
  return file + std::get<1>(info.param).name + std::get<2>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(E2e, EndlessBoardFile,
                         testing::Combine(testing::ValuesIn(kFiles), testing::ValuesIn(kKinds),
                                          testing::ValuesIn(kModes)),
                         caseNameOf);

}  // namespace
}  // namespace almanac::e2e
