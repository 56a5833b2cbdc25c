/*
 * Runs the real host on actual files: Channels opens, reads, writes and replaces them in a scratch
 * directory, which is also the working directory. The test then looks at that directory directly,
 * through scratch_ or system calls, so that what the host did is judged apart from what it
 * reported. A refusal reaches the expectations as text beginning with "fail: ", a finished action
 * as kDone or the line it read. The last tests repeat such steps while directory listings are
 * kept, where a listing read before a change must not hide it.
 */
#include "host/posix_host.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "host/dos/directory_listings.h"
#include "host/dos/dos_names.h"
#include "host/dos/file_name.h"
#include "host/dos/interpreter.h"
#include "host/dos/programs.h"
#include "support/in_scratch_directory.h"
#include "support/outcome.h"
#include "textfile/channels.h"

namespace almanac {
namespace {

using test::kDone;
using test::outcomeOf;

class PosixHostTest : public test::InScratchDirectory {
 protected:
  /// The first line of the file `path` names, read on channel 1.
  std::string firstLine(const std::string& path) {
    // The close stands outside the measured action, so it runs after a failed opening or reading
    // too, and channel 1 is free for the next call.
    std::string outcome = outcomeOf([&] {
      channels_.openForReading(path, 1);
      return channels_.readLine(1);
    });
    channels_.closeChannel(1);
    return outcome;
  }
  /// Creates the file `path` names with `bytes` in it, on channel 2.
  std::string create(const std::string& path, const std::string& bytes) {
    // The close is part of the measured action because a file takes its new bytes only at the
    // close; a refusal there has to show in the outcome as well.
    return outcomeOf([&] {
      channels_.openForWriting(path, 2);
      channels_.writeText(2, bytes);
      channels_.closeChannel(2);
    });
  }

  // Declared before channels_, which is given it: members are constructed in this order and
  // destroyed in the reverse one, so the store outlives the channels.
  TextStore store_;
  Channels channels_{realHost(), store_};
};

TEST_F(PosixHostTest, FindsAnEntryWhoseDosFormMatches) {
  scratch_.write("almanac.cfg", "lower");
  scratch_.write("Sub/dailypages/Jul.Dat", "deep");
  EXPECT_EQ(firstLine("ALMANAC.CFG"), "lower");
  EXPECT_EQ(firstLine("Almanac.Cfg"), "lower");
  // Either separator works, and each part of the path is matched by its DOS form on its own.
  // "dailypages" has ten characters and no dot, so its form is its first eight, a dot and the
  // other two: DAILYPAG.ES, which the next line asks for.
  EXPECT_EQ(firstLine("sub\\DAILYPAGES\\jul.dat"), "deep");
  EXPECT_EQ(firstLine("SUB/DAILYPAG.ES/JUL.DAT"), "deep");
}

TEST_F(PosixHostTest, PrefersTheByteEqualEntryThenTheFirstInByteOrder) {
  scratch_.write("almanac.cfg", "lower");
  scratch_.write("Almanac.cfg", "mixed");
  // The form looked for is ALMANAC.CFG, whatever the case of the request, so the entry spelt just
  // like the request has no advantage. Neither entry equals the form, and "Almanac.cfg" wins
  // because 'A' sorts before 'a'.
  EXPECT_EQ(firstLine("almanac.cfg"), "mixed");
  scratch_.write("ALMANAC.CFG", "upper");
  EXPECT_EQ(firstLine("almanac.cfg"), "upper");
  // "ABCDEFGH$$$" comes first in byte order and has the same DOS form.
  scratch_.write("ABCDEFGH$$$", "undotted");
  scratch_.write("ABCDEFGH.$$$", "dotted");
  // The request has eleven characters and no dot, so its form is ABCDEFGH.$$$. The dotted entry
  // equals that form and wins although the other sorts before it; this is the case that tells
  // equality from mere byte order.
  EXPECT_EQ(firstLine("abcdefgh$$$"), "dotted");
}

TEST_F(PosixHostTest, MatchesNothingWithAnEntryThatHasNoDosForm) {
  scratch_.write("x.tar.gz", "archive");
  scratch_.write("longfilename.text", "long");
  // Cutting the entry's name at its second dot would make x.tar.gz answer to X.TAR. An entry that
  // does not fit is passed over, not shortened until it does.
  EXPECT_EQ(firstLine("X.TAR"), "fail: File not found");
  EXPECT_EQ(firstLine("LONGFILE"), "fail: File not found");
}

TEST_F(PosixHostTest, CreatesAFileUnderItsDosForm) {
  scratch_.makeDirectory("out");
  // The directory is found as "out" and keeps that spelling; just the new last part is put in
  // upper case. In the next two names an extension of four letters loses its last one, and
  // "longfilename", having no dot, gives its ninth to eleventh letters to the extension.
  EXPECT_EQ(create("Out\\070494.clr", "new"), kDone);
  EXPECT_EQ(create("today.ansi", "cut"), kDone);
  EXPECT_EQ(create("longfilename", "dotted"), kDone);
  EXPECT_EQ(scratch_.snapshot(), (std::map<std::string, std::string>{
                                     {"LONGFILE.NAM", "dotted"}, {"TODAY.ANS", "cut"},
                                     {"out/", ""}, {"out/070494.CLR", "new"}}));
}

TEST_F(PosixHostTest, ReusesAMatchingEntryWhenCreating) {
  scratch_.write("out/today.ans", "old and longer");
  scratch_.write("out/Today.Ans", "other");
  // Neither entry equals TODAY.ANS, so the first in byte order is written: "Today.Ans", since 'T'
  // sorts before 't'. The other keeps its bytes, and no third entry in upper case appears.
  EXPECT_EQ(create("OUT\\TODAY.ANS", "new"), kDone);
  EXPECT_EQ(scratch_.snapshot(),
            (std::map<std::string, std::string>{
                {"out/", ""}, {"out/Today.Ans", "new"}, {"out/today.ans", "old and longer"}}));
}

TEST_F(PosixHostTest, TurnsHostErrorsIntoFailures) {
  scratch_.write("file.txt", "x");
  scratch_.makeDirectory("sub");
  // A file used as a directory counts as a path not found, like a missing directory. The last case
  // opens without trouble and fails when read, because the process has nothing mapped at address
  // 0; it shows that errors of reading are turned into failures as well as those of opening.
  const std::pair<std::string, std::string> reads[] = {
      {"MISSING.DAT", "fail: File not found"},
      {"NODIR\\X.DAT", "fail: Path not found"},
      {"FILE.TXT\\X.DAT", "fail: Path not found"},
      {"SUB", "fail: Path/File access error"},
      {"\\PROC\\SELF\\MEM", "fail: Device I/O error"},
  };
  for (const auto& [path, outcome] : reads) EXPECT_EQ(firstLine(path), outcome) << path;
  // \DEV\FULL can be opened but takes no bytes, so its failure comes from writing or closing,
  // while the other cases are refused by name.
  const std::pair<std::string, std::string> writes[] = {
      {"NODIR\\X.DAT", "fail: Path not found"},
      {"FILE.TXT\\X.DAT", "fail: Path not found"},
      {"SUB", "fail: Path/File access error"},
      {"\\DEV\\FULL", "fail: Disk full"},
      {"D:\\X.DAT", "fail: Device unavailable"},
  };
  for (const auto& [path, outcome] : writes) EXPECT_EQ(create(path, "bytes"), outcome) << path;
  // A refused write leaves nothing behind: no empty file, no temporary one.
  EXPECT_EQ(scratch_.tree(), (std::vector<std::string>{"file.txt", "sub/"}));
}

TEST_F(PosixHostTest, ClosesAFileTheDiskRefused) {
  channels_.openForWriting("\\dev\\full", 2);
  // 512 bytes are enough to make the write itself fail, without waiting for the close. The failure
  // also closes the channel: the next write finds no open file, the text store has its room back,
  // and channel 2 can be opened again with no close in between.
  EXPECT_EQ(outcomeOf([&] { channels_.writeText(2, std::string(512, 'x')); }), "fail: Disk full");
  EXPECT_EQ(outcomeOf([&] { channels_.writeText(2, "x"); }), "fail: Bad file name or number");
  EXPECT_EQ(store_.used(), 0u);
  EXPECT_EQ(outcomeOf([&] { channels_.openForWriting("OUT.ANS", 2); }), kDone);
}

TEST_F(PosixHostTest, ReplacesAFileWholeInItsOwnEntry) {
  scratch_.write("out/yester.dat", "070394\r\n");
  auto replace = [&](const std::string& path, const std::string& bytes) {
    return outcomeOf([&] { channels_.replaceWhole(path, bytes); });
  };
  // An existing file keeps its host spelling, "yester.dat", when its contents are replaced;
  // WEEKDAY.DAT, which matches nothing, is created under its DOS form.
  EXPECT_EQ(replace("OUT\\YESTER.DAT", "070494\r\n"), kDone);
  EXPECT_EQ(replace("OUT\\WEEKDAY.DAT", "1\r\n"), kDone);
  EXPECT_EQ(scratch_.snapshot(), (std::map<std::string, std::string>{
                                     {"out/", ""}, {"out/WEEKDAY.DAT", "1\r\n"}, {"out/yester.dat", "070494\r\n"}}));
  // Something left where the temporary file of a fixed name would go stays
  // as it was: the temporary file has a name of this process's own.
  scratch_.makeDirectory("out/YESTER.$$$");
  EXPECT_EQ(replace("OUT\\YESTER.DAT", "070594\r\n"), kDone);
  // A directory cannot be replaced by a file; no temporary file is left.
  scratch_.makeDirectory("out/plain.asc");
  EXPECT_EQ(replace("OUT\\PLAIN.ASC", "x"), "fail: Path/File access error");
  EXPECT_EQ(replace("NODIR\\YESTER.DAT", "070594\r\n"), "fail: Path not found");
  EXPECT_EQ(scratch_.snapshot(), (std::map<std::string, std::string>{{"out/", ""},
                                                                     {"out/WEEKDAY.DAT", "1\r\n"},
                                                                     {"out/YESTER.$$$/", ""},
                                                                     {"out/plain.asc/", ""},
                                                                     {"out/yester.dat", "070594\r\n"}}));
  // The failed replacements have given back their room in the text store too.
  EXPECT_EQ(store_.used(), 0u);
}

TEST_F(PosixHostTest, AFileBeingWrittenKeepsItsBytesUntilItIsClosedAndThenItsBits) {
  scratch_.write("OUT.ANS", "old bytes");
  // The leading 4 is the set-user-ID bit. It is set here so that the check after the close can
  // tell the permission bits, which the new file takes over, from this one, which it must not
  // have.
  ASSERT_EQ(chmod("OUT.ANS", 04640), 0);
  channels_.openForWriting("OUT.ANS", 2);
  // 600 is more than the 512 bytes that already reach the disk before a close, so part of the text
  // may be out by now. It must not be in OUT.ANS, where a reader still finds the old contents.
  channels_.writeText(2, std::string(600, 'x'));
  EXPECT_EQ(scratch_.read("OUT.ANS"), "old bytes");
  channels_.closeChannel(2);
  EXPECT_EQ(scratch_.read("OUT.ANS"), std::string(600, 'x'));
  struct stat status {};
  ASSERT_EQ(stat("OUT.ANS", &status), 0);
  // The mask takes in the set-user-ID, set-group-ID and sticky bits, so 0640 means that none of
  // them is left.
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  // Given up: the file keeps its bytes and no temporary file is left.
  channels_.openForWriting("OUT.ANS", 2);
  channels_.writeText(2, std::string(600, 'y'));
  // Unlike closeChannel, this drops what was written instead of putting it in place, so the x's of
  // the first round remain.
  channels_.closeAllQuietly();
  EXPECT_EQ(scratch_.tree(), std::vector<std::string>{"OUT.ANS"});
  EXPECT_EQ(scratch_.read("OUT.ANS"), std::string(600, 'x'));
}

TEST_F(PosixHostTest, WhatStopsWritingAFileStillStopsItsReplacement) {
  // A running program: the kernel refuses to write it, not to replace it.
  std::filesystem::copy_file("/bin/sleep", "RUNNING.ANS", std::filesystem::copy_options::overwrite_existing);
  ASSERT_EQ(chmod("RUNNING.ANS", 0755), 0);
  pid_t program = fork();
  if (program == 0) {
    execl("./RUNNING.ANS", "RUNNING.ANS", "10", static_cast<char*>(nullptr));
    // Reached only if the program could not be started. _exit ends the child at once, without
    // running the test program's exit handlers or flushing its buffered output a second time.
    _exit(127);
  }
  // Until the program has been started from the file, the file is not busy;
  // a loaded machine may take seconds to start it.
  for (int tries = 0; tries < 10000; ++tries) {
    // Opening for writing is refused while the file is being executed, which is the state waited
    // for. Without O_TRUNC an opening that succeeds leaves the program's bytes alone.
    int probe = open("RUNNING.ANS", O_WRONLY);
    if (probe < 0) break;
    close(probe);
    usleep(1000);
  }
  EXPECT_EQ(create("RUNNING.ANS", "bytes"), "fail: Permission denied");
  kill(program, SIGKILL);
  // Collects the killed child, so that no process is left over and the file is no longer in use.
  waitpid(program, nullptr, 0);
  EXPECT_EQ(scratch_.tree(), std::vector<std::string>{"RUNNING.ANS"});

  scratch_.write("FIXED.ANS", "fixed");
  int file = open("FIXED.ANS", O_RDONLY);
  int flags = FS_IMMUTABLE_FL;
  // Setting the flag is also the test for whether it can be set: without the privilege, or on a
  // file system that lacks it, the call fails and the check is left out.
  bool immutable = file >= 0 && ioctl(file, FS_IOC_SETFLAGS, &flags) == 0;
  if (immutable) {
    EXPECT_EQ(create("FIXED.ANS", "bytes"), "fail: Path/File access error");
    // An immutable file cannot be removed, not even by root, so the flag has to come off before
    // the scratch directory can be cleared away. The handle opened beforehand still serves for
    // that.
    flags = 0;
    ioctl(file, FS_IOC_SETFLAGS, &flags);
    EXPECT_EQ(scratch_.read("FIXED.ANS"), "fixed");
  }
  if (file >= 0) close(file);
  // Skipping returns from the test, so it comes last, after the half about the running program has
  // been checked and the handle closed.
  if (!immutable) GTEST_SKIP() << "an immutable file needs root and a file system that has them";
}

TEST_F(PosixHostTest, ReplacingADeviceWritesToIt) {
  testing::internal::CaptureStdout();
  // The outcome is kept and checked only once the capture has ended; a message from a failed check
  // would otherwise land in the captured text.
  std::string outcome = outcomeOf([&] { channels_.replaceWhole("SCRN:.SVG", "<svg/>"); });
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "<svg/>");
  EXPECT_EQ(outcome, kDone);
  EXPECT_EQ(scratch_.tree(), std::vector<std::string>{});
}

TEST_F(PosixHostTest, ReplacingAtADeviceNodeWritesToTheDevice) {
  // A device node at the name is written where it is, never replaced by a file.
  if (mknod("NULL.DAT", S_IFCHR | 0666, makedev(1, 3)) != 0 || mknod("FULL.DAT", S_IFCHR | 0666, makedev(1, 7)) != 0)
    GTEST_SKIP() << "making a device node needs root";
  EXPECT_EQ(outcomeOf([&] { channels_.replaceWhole("NULL.DAT", "070494\r\n"); }), kDone);
  EXPECT_EQ(outcomeOf([&] { channels_.replaceWhole("FULL.DAT", "070494\r\n"); }), "fail: Disk full");
  // FULL.DAT is looked at too: a refused write must not turn the node into a regular file either.
  // lstat examines the entry itself and follows no link.
  for (const char* name : {"NULL.DAT", "FULL.DAT"}) {
    struct stat status {};
    ASSERT_EQ(lstat(name, &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode)) << name;
  }
  EXPECT_EQ(scratch_.tree(), (std::vector<std::string>{"FULL.DAT", "NULL.DAT"}));
}

TEST_F(PosixHostTest, LooksAtADeviceAsAPlaceThatTakesEveryWrite) {
  const std::pair<std::string, std::string> devices[] = {
      {"SCRN:", "the standard output"}, {"cons:X.ANS", "the standard output"}, {"KYBD:", "the standard input"}};
  for (const auto& [path, stream] : devices) {
    // For a device, hostPath holds words that name the stream, so it cannot be opened as a path.
    // Case does not matter, nor does a file name after the colon.
    HostPlace place = realHost().lookAt(fileNameForm(path, realHost().currentDirectoryNames()));
    EXPECT_TRUE(place.directoryFound && place.exists) << path;
    EXPECT_EQ(place.hostPath, stream) << path;
  }
}

TEST_F(PosixHostTest, RefusesANamedPipeAndLeavesADeviceWaitingAsDevicesDo) {
  ASSERT_EQ(mkfifo("PIPE.ANS", 0666), 0);
  // On Linux, opening a pipe for both directions succeeds without waiting and gives it a reader.
  // The refusal below therefore comes from the host's own rule, not from a pipe with nobody at the
  // other end.
  int otherEnd = open("PIPE.ANS", O_RDWR | O_NONBLOCK);
  ASSERT_GE(otherEnd, 0);
  EXPECT_EQ(create("PIPE.ANS", "written"), "fail: Path/File access error");
  close(otherEnd);

  int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, "SOCKET.ANS");
  // Binding is what makes the directory entry; the relative name is short enough for sun_path.
  ASSERT_EQ(bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  EXPECT_EQ(create("SOCKET.ANS", "written"), "fail: Path/File access error");
  EXPECT_EQ(firstLine("SOCKET.ANS"), "fail: Path/File access error");
  close(socket);

  ASSERT_EQ(symlink("/dev/null", "NULL.ANS"), 0);
  // A board file is read from a regular file only: a device behind its
  // name is taken for a missing file.
  EXPECT_EQ(firstLine("NULL.ANS"), "fail: File not found");
  DosPath device = fileNameForm("NULL.ANS", realHost().currentDirectoryNames());
  // These go straight to the host, where ReadFrom::AnyFile admits the device that the reading
  // above passed over. A handle still set to O_NONBLOCK would make a read from a slow device fail
  // at once instead of waiting for data.
  for (int handle : {realHost().openForWriting(device, Keeping::Kept), realHost().openForReading(device, ReadFrom::AnyFile)}) {
    EXPECT_EQ(fcntl(handle, F_GETFL) & O_NONBLOCK, 0);
    close(handle);
  }
}

/// Listings kept for a program's life: what the host layer itself makes,
/// replaces and removes, and what a program it starts makes, is seen at once.
class KeptListingsTest : public PosixHostTest {
 protected:
  /// The C: path of `relative` in the scratch directory, from the root.
  std::string fromRoot(const std::string& relative) {
    // For a scratch directory /tmp/x, "OUT\A.DAT" becomes "C:\tmp\x\OUT\A.DAT".
    std::string path = "C:";
    for (const std::string& name : realHost().currentDirectoryNames()) path += "\\" + name;
    return path + "\\" + relative;
  }
  /// What DEL wrote on the console.
  std::string del(const std::string& pattern) {
    // Stays empty when DEL had nothing to report, which is how the tests recognise a deletion that
    // worked.
    std::string said;
    interpretCommand("DEL " + pattern, [&said](std::string_view bytes) { said += bytes; });
    return said;
  }

  // No test refers to it: it works by being alive, from before the test body until the fixture is
  // destroyed.
  KeptListings listings_;
};

TEST_F(KeptListingsTest, SeesWhatTheHostLayerMakesReplacesAndRemoves) {
  scratch_.write("Old.Dat", "old");
  EXPECT_EQ(firstLine("NEW.DAT"), "fail: File not found");  // the directory is read here
  EXPECT_EQ(create("NEW.DAT", "made"), kDone);
  // The listing read for the first request has no NEW.DAT in it; used again unchanged, it would
  // make this a missing file.
  EXPECT_EQ(firstLine("new.dat"), "made");
  channels_.replaceWhole("OTHER.DAT", "replaced\r\n");
  EXPECT_EQ(firstLine("OTHER.DAT"), "replaced");
  EXPECT_FALSE(matchingEntry(".", "OTHER.$$$"));
  EXPECT_EQ(del("OLD.DAT"), "");
  EXPECT_EQ(firstLine("OLD.DAT"), "fail: File not found");
  EXPECT_EQ(scratch_.tree(), (std::vector<std::string>{"NEW.DAT", "OTHER.DAT"}));
}

TEST_F(KeptListingsTest, SeesWhatAProgramItStartedMade) {
  scratch_.makeDirectory("out");
  // Reads the listing of "out" while it is empty. The program then adds "sub" behind the host's
  // back, and the last line finds it only if that listing is given up once a program has run.
  EXPECT_EQ(firstLine("OUT\\MADE.DAT"), "fail: File not found");
  ASSERT_EQ(runProgram("/bin/sh", {"-c", "mkdir out/sub && printf 'child\\r\\n' > out/sub/made.dat"}), 0);
  EXPECT_EQ(firstLine("OUT\\SUB\\MADE.DAT"), "child");
}

TEST_F(KeptListingsTest, SeesAChangeMadeThroughAnotherPathToTheSameDirectory) {
  scratch_.makeDirectory("OUT");
  EXPECT_EQ(firstLine("OUT\\A.DAT"), "fail: File not found");
  // Reads the same directory a second time under its full path. A change made through either path
  // must then be seen through the other: the file is created by the relative path and read by the
  // full one, then deleted by the full path and missed by the relative one.
  EXPECT_EQ(firstLine(fromRoot("OUT\\A.DAT")), "fail: File not found");
  EXPECT_EQ(create("OUT\\A.DAT", "relative"), kDone);
  EXPECT_EQ(firstLine(fromRoot("OUT\\A.DAT")), "relative");
  EXPECT_EQ(del(fromRoot("OUT\\A.DAT")), "");
  EXPECT_EQ(firstLine("OUT\\A.DAT"), "fail: File not found");
}

}  // namespace
}  // namespace almanac
