// What a program is started with is no failure of its own: a standard output
// that no one reads, closed standard descriptors, little memory.
#include <gtest/gtest.h>

#include <cctype>
#include <ctime>

#include "support/almanac_setup.h"
#include "support/harness.h"

namespace almanac::e2e {
namespace {

const std::vector<std::string> kTodaysOutputs = outputsNamed("070494");

std::map<std::string, std::string> outputsOf(const Scratch& scratch) {
  std::map<std::string, std::string> outputs;
  for (const std::string& name : kTodaysOutputs) outputs[name] = scratch.read(name).value_or("missing");
  return outputs;
}

TEST(ProcessStart, AStandardOutputNoOneReadsEndsTheRunAsAnyOther) {
  Scratch expected;
  layOutDatedRun(expected);
  ASSERT_EQ(expected.run(builtProgram("almanac")).status, 0);

  Scratch scratch;
  layOutDatedRun(scratch);
  Environment environment;
  environment.output = StandardOutput::BrokenPipe;
  Outcome outcome = scratch.run(builtProgram("almanac"), environment);

  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outputsOf(scratch), outputsOf(expected));
  EXPECT_EQ(scratch.read("YESTER.DAT"), "070494\r\n");
  EXPECT_EQ(scratch.read("OUT/070494.SVG"), expected.read("OUT/070494.SVG")) << "the page compiler did not run";
}

/// A dated run of the system clock's today, which libfaketime cannot give: it
/// takes the first free descriptors for itself.
struct RealToday {
  RealToday() {
    std::time_t now = std::time(nullptr);
    std::tm today{};
    gmtime_r(&now, &today);
    char text[16];
    std::strftime(text, sizeof text, "%m%d%y", &today);
    name = text;
    std::strftime(text, sizeof text, "%b", &today);
    monthFile = upper(text) + ".DAT";
  }
  static std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
  }
  std::string name;       // MMDDYY
  std::string monthFile;  // "DEC.DAT"
};

TEST(ProcessStart, AFailureWithStandardOutputClosedLandsInNoFile) {
  RealToday today;
  Scratch scratch;
  layOutDatedRun(scratch);
  scratch.write(today.monthFile, kJulyFile);
  // The colour screen file cannot be made: the run stops with the page
  // script open, and gives it up.
  scratch.makeDirectory("OUT/" + today.name + ".CLR");
  Environment environment;
  environment.fakeClock = false;
  environment.output = StandardOutput::Closed;
  Outcome outcome = scratch.run(builtProgram("almanac"), environment);

  EXPECT_EQ(outcome.status, 255);
  std::vector<std::string> outputs;
  for (const std::string& entry : scratch.tree())
    if (entry.starts_with("OUT/")) outputs.push_back(entry);
  EXPECT_EQ(outputs, (std::vector<std::string>{"OUT/", "OUT/" + today.name + ".CLR/"}));
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

TEST(ProcessStart, ShortOfMemoryARunEndsWithItsOwnFailure) {
  if (kSanitized) GTEST_SKIP() << "the address sanitizer needs more address space than any limit leaves";
  int outOfMemory = 0;
  bool started = false;
  // From too little to start at all to enough for the whole run.
  for (std::uint64_t limit = 2'000'000; limit <= 12'000'000; limit += 100'000) {
    SCOPED_TRACE("limit " + std::to_string(limit));
    Scratch scratch;
    layOutDatedRun(scratch);
    scratch.write("WEEKDAY.DAT", "1\r\n");
    Environment environment;
    environment.addressSpaceLimit = limit;
    Outcome outcome = scratch.run(builtProgram("almanac"), environment);

    // Below the first limit the program starts at, the loader could not map
    // it, libfaketime not set up its clock, or the C library's start-up died
    // of a failed allocation before main: nothing of the program's own ran.
    // Once it has started, more room must never keep it from starting.
    bool neverReachedMain = outcome.status == 127 || (outcome.status == 1 && outcome.output.empty()) ||
                            (outcome.status > 128 && outcome.output.empty());
    if (!started && neverReachedMain) continue;
    started = true;
    ASSERT_TRUE(outcome.status == 0 || outcome.status == 255) << outcome.status << "\n" << outcome.output;
    if (outcome.status == 255) {
      ++outOfMemory;
      EXPECT_TRUE(maskedLocation(outcome.output).ends_with(fatalText("Out of memory"))) << outcome.output;
    }
  }
  EXPECT_GT(outOfMemory, 0) << "no limit left the run short of memory";
}

}  // namespace
}  // namespace almanac::e2e
