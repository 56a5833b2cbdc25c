// Whole runs on the in-memory host at the limits of the month file: a long
// entry, the most lines, a file too large for the text store.
#include <gtest/gtest.h>

#include "run/run.h"
#include "support/almanac_setup.h"
#include "support/expected_panel.h"
#include "support/fake_host.h"

namespace almanac::test {
namespace {

// Five bytes of text and escape sequence, the 128 bytes from 128 to 255, and 1867 times "w" make
// 2000. None may be dropped, translated or wrapped on the way to the three outputs.
TEST(ScanEntries, ALongEntryAndItsControlAndHighBytesReachTheOutputsUnchanged) {
  std::string text = " \x1b[5m";
  // The counter is an int because a char could not count past 255 and the loop would not end.
  for (int byte = 128; byte <= 255; ++byte) text += static_cast<char>(byte);
  text += std::string(2000 - text.size(), 'w');
  ASSERT_EQ(text.size(), 2000u);

  FakeHost host;
  layOutRun(host, sampleConfiguration(), "B0704" + text + "\r\n");
  ASSERT_EQ(runAlmanac(host), 0) << host.output();
  std::string page = host.file(inWork("OUT\\DAILY.TFX")).value_or("");
  std::string plain = host.file(inWork("OUT\\DAILY.ASC")).value_or("");
  std::string colour = host.file(inWork("OUT\\DAILY.CLR")).value_or("");
  // Each search includes the line before and the start of the line after the entry, so a cut or
  // split text is not found.
  EXPECT_NE(page.find("\r\nBIT,20, 45 ,SYS_8X16,{15}" + text + "\r\nBIT,142,340,"), std::string::npos);
  EXPECT_NE(plain.find("\r\n\x1b[3;1H\x1b[37;40;1m" + text + "\r\n\x1b[20;1H \r\n"), std::string::npos);
  EXPECT_NE(colour.find("\r\n\x1b[3;1H\x1b[33;40;1m" + text + "\r\n\x1b[20;1H \r\n"), std::string::npos);
}

class WholeMonthFile : public ::testing::Test {
 protected:
  void layOut(const std::string& julyFile) { layOutRun(host_, sampleConfiguration(), julyFile); }
  FakeHost host_;
};

// The entry looked for is at the end of the file. Finding it in the first birthday row shows that
// reading did not stop early.
TEST_F(WholeMonthFile, OfFifteenHundredLinesIsReadWhole) {
  layOut(fifteenHundredLineJuly());
  ASSERT_EQ(runAlmanac(host_), 0) << host_.output();
  std::string plain = host_.file(inWork("OUT\\DAILY.ASC")).value_or("");
  EXPECT_NE(plain.find("\r\n\x1b[3;1H\x1b[37;40;1m Last of all\r\n"), std::string::npos);
}

TEST_F(WholeMonthFile, TooLargeForTheTextStoreStopsTheRunWhileLoading) {
  std::string julyFile;
  // The entries are for 1 July, not for the day of the run, so it is their size in the store that
  // counts and not their output.
  for (int i = 0; i < 1000; ++i) julyFile += "E0701 " + std::string(54, 'x') + "\r\n";  // 1000 x 62 bytes
  layOut(julyFile);
  // A copy, since auto drops a reference; comparing with it shows that no output was created.
  auto before = host_.files();
  ASSERT_EQ(runAlmanac(host_), 255);
  EXPECT_EQ(e2e::maskedLocation(host_.output()), panelAsFileBytes() + e2e::fatalText("Out of string space"));
  EXPECT_EQ(host_.files(), before);
  EXPECT_EQ(host_.openFiles(), 0u);
}

}  // namespace
}  // namespace almanac::test
