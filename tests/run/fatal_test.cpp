/*
 * Checks the text a failed run prints, the exit code that goes with it, and that a normal end
 * prints nothing. The report is built from a failure kind and a step number; the stopping function
 * writes it to the console host and returns 255.
 */
#include "run/fatal.h"

#include <gtest/gtest.h>

#include <string>

#include "support/console_host.h"
#include "support/fake_host.h"
#include "host/failure.h"
#include "textfile/text_store.h"

namespace almanac {
namespace {

// The step is printed as four hexadecimal digits, so step 16 reads 0010 and step 17 reads 0011.
// PastEndOfFile appears with two steps to show that the address depends on the step and not on the
// kind.
TEST(Fatal, ReportsTheFailureOnOneLine) {
  const struct {
    FailureKind kind;
    int step;
    std::string bytes;
  } reports[] = {
      {FailureKind::FileNotFound, 3, "\r\nFile not found in module ALMANAC  at address 0003:0000\r\n"},
      {FailureKind::PastEndOfFile, 3, "\r\nInput past end of file in module ALMANAC  at address 0003:0000\r\n"},
      {FailureKind::PastEndOfFile, 5, "\r\nInput past end of file in module ALMANAC  at address 0005:0000\r\n"},
      {FailureKind::PathNotFound, 16, "\r\nPath not found in module ALMANAC  at address 0010:0000\r\n"},
      {FailureKind::IllegalCall, 17, "\r\nIllegal function call in module ALMANAC  at address 0011:0000\r\n"},
  };
  for (const auto& report : reports)
    EXPECT_EQ(failureReport(Failure{report.kind}, report.step), report.bytes);
}

TEST(Fatal, RedirectedOutputGetsTheReportAloneAndNoKeyWait) {
  // The false stands for output that is not a terminal, so no request for a key may follow the
  // report. A separate FakeHost serves the channels with files.
  test::ConsoleHost host(false);
  test::FakeHost files;
  TextStore store;
  Channels channels(files, store);
  EXPECT_EQ(stopWithFailure(host, channels, Failure{FailureKind::FileNotFound}, 3), 255);
  EXPECT_EQ(host.takeOutput(), "\r\nFile not found in module ALMANAC  at address 0003:0000\r\n");
}

TEST(Fatal, NormalEndWritesNothing) {
  test::ConsoleHost host(false);
  test::FakeHost files;
  TextStore store;
  Channels channels(files, store);
  endRun(channels);
  EXPECT_EQ(host.takeOutput(), "");
}

}  // namespace
}  // namespace almanac
