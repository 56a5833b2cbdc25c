#include "host/sandbox_host.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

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

// Another user's file in a sticky directory stops only the rename at the
// close; a directory at the name stops the opening; the file named is the one
// the run met last.
TEST(SandboxHost, RaisesARefusalWhereTheRunMeetsIt) {
  test::FakeHost host;
  host.addDirectory(inWork("OUT"));
  host.refuseWriting(inWork("OUT\\STICKY.ASC"), {FailureKind::AccessError, "/b/OUT/STICKY.ASC", "", "", true});
  host.refuseWriting(inWork("OUT\\DIR.ASC"), {FailureKind::AccessError, "/b/OUT/DIR.ASC", "", "", false});
  SandboxHost sandbox(host, {1994, 7, 4, 1});
  TextStore store;
  Channels channels(sandbox, store);
  auto failureOf = [](const std::function<void()>& action) -> std::optional<FailureKind> {
    try {
      action();
    } catch (const Failure& failure) {
      return failure.kind;
    }
    return std::nullopt;
  };
  EXPECT_EQ(failureOf([&] { channels.openForWriting("OUT\\DIR.ASC", 1); }), FailureKind::AccessError);
  EXPECT_EQ(failureOf([&] { channels.openForWriting("OUT\\STICKY.ASC", 1); }), std::nullopt);
  channels.writeLine(1, "today");
  EXPECT_EQ(failureOf([&] { channels.openForReading("OUT\\OTHER.ASC", 2); }), FailureKind::FileNotFound);
  EXPECT_EQ(failureOf([&] { channels.closeChannel(1); }), FailureKind::AccessError);
  ASSERT_TRUE(sandbox.lastFile());
  EXPECT_EQ(sandbox.lastFile()->text, inWork("OUT\\STICKY.ASC"));
  EXPECT_EQ(failureOf([&] { sandbox.replaceWhole(sandbox.lastFile().value(), "x"); }), FailureKind::AccessError);
}

}  // namespace
}  // namespace almanac
