#include "host/sandbox_host.h"

#include <gtest/gtest.h>

#include "run/run.h"
#include "support/fake_host.h"
#include "textfile/channels.h"

namespace almanac {
namespace {

using test::inWork;

TEST(SandboxHost, AWholeRunChangesNothingBeneathAndReadsBackWhatItWrote) {
  test::FakeHost host;
  test::layOutRun(host, [] {
    Configuration config = test::sampleConfiguration();
    config.baseName = "Today";
    return config;
  }(), "B0704 Somebody\r\n");
  auto before = host.files();
  std::vector<std::string> commands;
  SandboxHost sandbox(host, {1994, 7, 4, 1}, [&commands](SandboxHost&, const std::string& command) {
    commands.push_back(command);
  });
  EXPECT_FALSE(tryRun(sandbox).stop);
  EXPECT_EQ(host.files(), before);
  EXPECT_TRUE(host.commands().empty());
  EXPECT_EQ(commands, (std::vector<std::string>{"WEEKDAY.EXE", "DEL OUT\\070394.*", "C:\\HOST\\FXCOMP OUT\\070494"}));

  TextStore store;
  Channels channels(sandbox, store);
  channels.openForReading("YESTER.DAT", 1);
  EXPECT_EQ(channels.readLine(1), "070494");
  channels.closeChannel(1);
  channels.openForReading("OUT\\070494.ASC", 1);
  EXPECT_EQ(channels.readLine(1), "\x1b[40m\x1b[2J\x1b[40m");
}

TEST(SandboxHost, RefusesWhatTheHostBeneathWouldRefuse) {
  test::FakeHost host;
  SandboxHost sandbox(host, {1994, 7, 4, 1});
  TextStore store;
  Channels channels(sandbox, store);
  try {
    channels.openForWriting("NOWHERE\\X.ASC", 1);
    ADD_FAILURE() << "a file in a missing directory was created";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.kind, FailureKind::PathNotFound);
  }
  channels.openForWriting("SCRN:", 2);
  channels.writeLine(2, "on the screen");
  channels.closeChannel(2);
  EXPECT_EQ(sandbox.screen(), "on the screen\r\n");
  EXPECT_EQ(host.output(), "");
}

}  // namespace
}  // namespace almanac
