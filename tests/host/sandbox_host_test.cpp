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

// The room a file system has is counted over the run's files: a temporary
// file takes its blocks and a file of its own beside the file it replaces,
// which gives its blocks back once it is replaced.
TEST(SandboxHost, StopsAWriteWhereTheFileSystemHasNoRoomForIt) {
  const struct {
    const char* name;
    std::uint64_t blocks, files;        // free, of 512 bytes
    std::vector<std::size_t> writes;    // the sizes of new files, written in turn to OUT\F1.ASC, OUT\F2.ASC, ...
    std::size_t replacedBytes;          // of OUT\F1.ASC before the run, when it is there
    std::optional<FailureKind> failure;
    std::uint64_t neededBytes, neededFiles;
  } cases[] = {
      {"ExactlyTheRoom", 3, 2, {512, 1000}, 0, std::nullopt, 0, 0},
      {"OneBlockShort", 2, 2, {512, 1000}, 0, FailureKind::DiskFull, 1536, 2},
      {"NoFileForTheTemporary", 8, 1, {0, 0}, 0, FailureKind::TooManyFiles, 0, 2},
      {"ReplacedFileGivesItsRoomBack", 2, 1, {1024, 1000}, 1024, std::nullopt, 0, 0},
      {"ReplacedFileNeedsRoomBesideIt", 1, 5, {1024}, 1024, FailureKind::DiskFull, 1024, 1},
      {"AnEmptyFileTakesNoBlock", 0, 1, {0}, 0, std::nullopt, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::FakeHost host;
    host.addDirectory(inWork("OUT"));
    if (c.replacedBytes) host.setFile(inWork("OUT\\F1.ASC"), std::string(c.replacedBytes, 'o'));
    host.setRoom({c.blocks, c.files, 512, 7, "/b/OUT", 0});
    SandboxHost sandbox(host, {1994, 7, 4, 1});
    TextStore store;
    Channels channels(sandbox, store);
    std::optional<FailureKind> failure;
    try {
      for (std::size_t i = 0; i < c.writes.size(); ++i)
        channels.replaceWhole("OUT\\F" + std::to_string(i + 1) + ".ASC", std::string(c.writes[i], 'n'));
    } catch (const Failure& raised) {
      failure = raised.kind;
    }
    EXPECT_EQ(failure, c.failure);
    ASSERT_EQ(sandbox.noRoom().has_value(), c.failure.has_value());
    if (!c.failure) continue;
    EXPECT_EQ(sandbox.noRoom()->directory, "/b/OUT");
    EXPECT_EQ(sandbox.noRoom()->user, "root");  // the running user, named only when a write has no room
    EXPECT_EQ(sandbox.noRoom()->neededBytes, c.neededBytes);
    EXPECT_EQ(sandbox.noRoom()->freeBytes, c.blocks * 512);
    EXPECT_EQ(sandbox.noRoom()->neededFiles, c.neededFiles);
    EXPECT_EQ(sandbox.noRoom()->freeFiles, c.files);
  }
}

}  // namespace
}  // namespace almanac
