/*
 * Drives Channels against real files in a scratch directory and checks what it gives back, which
 * error it raises, how much of the text store its buffers take and in what pieces it reads and
 * writes. outcomeOf() turns a call's result or failure into text to compare, while the scratch
 * directory shows what really reached the disk. The recording host passes calls on to the real
 * one, so sizes and file contents are checked in the same run.
 */
#include "textfile/channels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/in_scratch_directory.h"
#include "host/posix_host.h"
#include "support/outcome.h"

namespace almanac {
namespace {

using test::kDone;
using test::outcomeOf;

const std::string kBadNumber = "fail: Bad file name or number";
const std::string kBadMode = "fail: Bad file mode";
const std::string kPastEnd = "fail: Input past end of file";

/// The real host, noting the size of every piece handed to it or asked of it.
class RecordingHost : public PosixHost {
 public:
  std::size_t readFile(int handle, char* buffer, std::size_t size) override {
    // Notes the size asked for, not the bytes received, so a short read at the end of a file still
    // counts in full.
    reads.push_back(size);
    return PosixHost::readFile(handle, buffer, size);
  }
  void writeFile(int handle, const char* bytes, std::size_t size) override {
    writes.push_back(size);
    PosixHost::writeFile(handle, bytes, size);
  }

  std::vector<std::size_t> reads, writes;
};

class ChannelsTest : public test::InScratchDirectory {
 protected:
  TextStore store_;
  RecordingHost host_;
  // Declared last, so that it is made after the host and the store it is given and destroyed
  // before them.
  Channels channels_{host_, store_};
};

TEST_F(ChannelsTest, RefusesChannelsOutsideOneTo255AndClosedOnes) {
  scratch_.write("A.DAT", "x\r\n");
  // 0, 256 and -1 are outside the range; 7 is within it but not open, so opening it is left out
  // below.
  for (int channel : {0, 256, -1, 7}) {
    SCOPED_TRACE(channel);
    if (channel != 7) {
      EXPECT_EQ(outcomeOf([&] { channels_.openForReading("A.DAT", channel); }), kBadNumber);
      EXPECT_EQ(outcomeOf([&] { channels_.openForWriting("B.DAT", channel); }), kBadNumber);
    }
    EXPECT_EQ(outcomeOf([&] { return channels_.readLine(channel); }), kBadNumber);
    EXPECT_EQ(outcomeOf([&] { return channels_.readTextField(channel); }), kBadNumber);
    EXPECT_EQ(outcomeOf([&] { channels_.writeText(channel, "x"); }), kBadNumber);
    EXPECT_EQ(outcomeOf([&] { channels_.atEndOfFile(channel); }), kBadNumber);
    // Closing is the exception: it accepts a number that is out of range or not open.
    EXPECT_EQ(outcomeOf([&] { channels_.closeChannel(channel); }), kDone);
  }
  EXPECT_EQ(outcomeOf([&] { channels_.openForReading("A.DAT", 255); }), kDone);
  // No B.DAT here proves that a refused open for writing makes no file.
  EXPECT_EQ(scratch_.tree(), std::vector<std::string>{"A.DAT"});
}

TEST_F(ChannelsTest, RefusesAnEmptyPath) {
  EXPECT_EQ(outcomeOf([&] { channels_.openForReading("", 1); }), kBadNumber);
  EXPECT_EQ(outcomeOf([&] { channels_.openForWriting("", 1); }), kBadNumber);
}

TEST_F(ChannelsTest, KeepsReadingAndWritingApart) {
  scratch_.write("A.DAT", "12,x\r\n");
  channels_.openForReading("A.DAT", 1);
  channels_.openForWriting("B.DAT", 2);
  EXPECT_EQ(outcomeOf([&] { channels_.writeText(1, "x"); }), kBadMode);
  EXPECT_EQ(outcomeOf([&] { channels_.writeLineEnd(1); }), kBadMode);
  EXPECT_EQ(outcomeOf([&] { channels_.writeNumber(1, 7); }), kBadMode);
  // The two directions fail differently: writing to a channel opened for reading is a bad mode,
  // but reading from one opened for writing is a read past the end. Asking that one for its end of
  // file is a bad mode again.
  EXPECT_EQ(outcomeOf([&] { return channels_.readTextField(2); }), kPastEnd);
  EXPECT_EQ(outcomeOf([&] { return channels_.readLine(2); }), kPastEnd);
  EXPECT_EQ(outcomeOf([&] { return std::to_string(channels_.readIntegerField(2)); }), kPastEnd);
  EXPECT_EQ(outcomeOf([&] { return std::to_string(channels_.readLongField(2)); }), kPastEnd);
  EXPECT_EQ(outcomeOf([&] { channels_.atEndOfFile(2); }), kBadMode);
  // Both channels still work as they were opened.
  EXPECT_EQ(channels_.readIntegerField(1), 12);
  EXPECT_EQ(channels_.readTextField(1), "x");
  EXPECT_TRUE(channels_.atEndOfFile(1));
  channels_.writeLine(2, "ok");
  channels_.closeAll();
  EXPECT_EQ(scratch_.read("B.DAT"), "ok\r\n");
}

TEST_F(ChannelsTest, RefusesToOpenAnOpenChannelAndReusesAClosedOne) {
  scratch_.write("A.DAT", "first\r\n");
  scratch_.write("B.DAT", "second\r\n");
  channels_.openForReading("A.DAT", 1);
  EXPECT_EQ(outcomeOf([&] { channels_.openForReading("B.DAT", 1); }), "fail: File already open");
  EXPECT_EQ(outcomeOf([&] { channels_.openForWriting("C.DAT", 1); }), "fail: File already open");
  // The refused opens must leave the channel on its first file, still at the start.
  EXPECT_EQ(channels_.readLine(1), "first");
  channels_.closeChannel(1);
  // Closing twice is meant: the second close must do nothing.
  channels_.closeChannel(1);
  channels_.openForReading("B.DAT", 1);
  EXPECT_EQ(channels_.readLine(1), "second");
  EXPECT_EQ(scratch_.tree(), (std::vector<std::string>{"A.DAT", "B.DAT"}));
}

TEST_F(ChannelsTest, TakesFileBuffersFromTheTextStore) {
  scratch_.write("A.DAT", "x\r\n");
  // 200 buffers of 512 bytes would be 102,400 bytes, about twice the store, so a failed open that
  // kept its buffer would show up as another error before the loop ends.
  for (int i = 0; i < 200; ++i)
    ASSERT_EQ(outcomeOf([&] { channels_.openForReading("MISSING.DAT", 1); }), "fail: File not found");
  EXPECT_EQ(store_.used(), 0u);
  // 100 buffers of 512 bytes fit in the store's 51,376 bytes; the 101st does not.
  for (int channel = 1; channel <= 100; ++channel) channels_.openForReading("A.DAT", channel);
  // The 100 buffers take 51,200 bytes, which leaves 176: too few for another 512.
  EXPECT_EQ(outcomeOf([&] { channels_.openForWriting("B.DAT", 101); }), "fail: Out of string space");
  EXPECT_EQ(outcomeOf([&] { channels_.openForReading("A.DAT", 101); }), "fail: Out of string space");
  EXPECT_EQ(outcomeOf([&] { channels_.readLine(101); }), kBadNumber);
  channels_.closeChannel(50);
  // Closing channel 50 brings the free space to 688 bytes, enough for this smaller buffer of 500;
  // 51,188 bytes are then in use.
  channels_.openForReading("A.DAT", 101, 500);
  EXPECT_EQ(store_.used(), 99 * 512 + 500u);
  channels_.closeAll();
  EXPECT_EQ(store_.used(), 0u);
  // The open of B.DAT that found no room for its buffer must not have made the file.
  EXPECT_EQ(scratch_.tree(), std::vector<std::string>{"A.DAT"});
}

TEST_F(ChannelsTest, HandsWritesOverIn512BytePieces) {
  struct PieceCase {
    std::vector<std::size_t> texts;  // the lengths of the texts written one after another
    std::vector<std::size_t> pieces;
  };
  // Pieces follow the buffer, not the texts: 13 texts of 100 make 1,300 bytes, handed over as 512,
  // 512 and 276. Exactly 512 bytes make one piece, with no empty one on closing, and a file
  // without text causes no write at all.
  const PieceCase cases[] = {
      {{}, {}},
      {{3}, {3}},
      {{512}, {512}},
      {{256, 256, 256, 256}, {512, 512}},
      {{100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100}, {512, 512, 276}},
      {{5000}, {512, 512, 512, 512, 512, 512, 512, 512, 512, 392}},
      {{511, 2}, {512, 1}},
  };
  for (const PieceCase& c : cases) {
    host_.writes.clear();
    std::string written;
    channels_.openForWriting("OUT.ANS", 2);
    for (std::size_t length : c.texts) {
      std::string text;
      // The alphabet runs on from one text to the next, so a piece lost, doubled or out of place
      // changes the bytes compared below.
      for (std::size_t i = 0; i < length; ++i) text += static_cast<char>('a' + (written.size() + i) % 26);
      channels_.writeText(2, text);
      written += text;
    }
    channels_.closeChannel(2);
    EXPECT_EQ(host_.writes, c.pieces) << c.texts.size() << " texts";
    EXPECT_EQ(scratch_.read("OUT.ANS"), written);
  }
}

TEST_F(ChannelsTest, WritesReachTheFileWhenTheBufferIsFullAndOnClosing) {
  scratch_.write("OUT.ANS", "old bytes");
  // The name in small letters must reach the existing OUT.ANS, whose old bytes stay until the
  // buffer is handed over.
  channels_.openForWriting("out.ans", 3);
  EXPECT_EQ(scratch_.read("OUT.ANS"), "old bytes");
  channels_.writeText(3, "BIT,20,");
  // A number has a blank after it and, unless negative, one before it: 45 becomes " 45 ", -3
  // becomes "-3 " and 0.25 becomes " .25 ".
  channels_.writeNumber(3, 45);
  channels_.writeText(3, ",SYS_8X16,");
  channels_.writeLineEnd(3);
  channels_.writeNumber(3, -3);
  channels_.writeNumber(3, 0.25f);
  // Bytes 1A and FF must pass unchanged, like the escape sequence before them.
  channels_.writeLine(3, "\x1b[1;37m\x1a\xff");
  channels_.writeNumber(3, 7);
  channels_.writeLineEnd(3);
  // All this text is shorter than one buffer, so nothing may have reached the file yet.
  EXPECT_EQ(scratch_.read("OUT.ANS"), "old bytes");
  channels_.closeChannel(3);
  EXPECT_EQ(scratch_.read("OUT.ANS"), "BIT,20, 45 ,SYS_8X16,\r\n-3  .25 \x1b[1;37m\x1a\xff\r\n 7 \r\n");
}

TEST_F(ChannelsTest, ReadsABufferFullAtATime) {
  std::string month;
  // The day always has two digits, 10 to 29, which keeps each line at 8 bytes.
  for (int i = 0; i < 130; ++i) month += "B07" + std::to_string(10 + i % 20) + "x\r\n";  // 1,040 bytes
  scratch_.write("JUL.DAT", month);
  channels_.openForReading("JUL.DAT", 1, 500);
  int lines = 0;
  while (!channels_.atEndOfFile(1)) {
    channels_.readLine(1);
    ++lines;
  }
  EXPECT_EQ(lines, 130);
  // The 1,040 bytes arrive as 500, 500 and 40; the fourth read finds nothing more and so shows the
  // end.
  EXPECT_EQ(host_.reads, (std::vector<std::size_t>{500, 500, 500, 500}));
}

TEST_F(ChannelsTest, ReadsNoFileFurtherThanItsBound) {
  // Byte 0 is dropped and blanks before a field skipped: reads that take no
  // text, which only the bound ends.
  struct Case {
    std::string bytes;
    std::string outcome;
  };
  // The bound itself is still allowed and one byte more is not, for both kinds of skipped byte. In
  // the third case the x is the last byte within the bound, in the fourth the first beyond it.
  const Case cases[] = {
      {std::string(Channels::kLongestFile, '\0'), kPastEnd},
      {std::string(Channels::kLongestFile + 1, '\0'), "fail: Out of string space"},
      {std::string(Channels::kLongestFile - 1, ' ') + "x", "x"},
      {std::string(Channels::kLongestFile, ' ') + "x", "fail: Out of string space"},
  };
  for (const Case& c : cases) {
    scratch_.write("ALMANAC.CFG", c.bytes);
    channels_.openForReading("ALMANAC.CFG", 1);
    EXPECT_EQ(outcomeOf([&] { return channels_.readTextField(1); }), c.outcome) << c.bytes.size();
    // Frees channel 1 for the next case, also after a read that failed.
    channels_.closeAllQuietly();
  }
}

}  // namespace
}  // namespace almanac
