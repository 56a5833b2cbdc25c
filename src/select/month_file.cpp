/*
 * Reads a month file through the channels into a line table, closing the channel after the last
 * line.
 */
#include "select/month_file.h"

namespace almanac {

LineTable loadMonthFile(Channels& channels, const std::string& monthFileName) {
  LineTable lines;
  loadMonthFile(channels, monthFileName, lines);
  return lines;
}

void loadMonthFile(Channels& channels, const std::string& monthFileName, LineTable& lines) {
  lines.reserve(1002, TextStore::kSize);  // all lines fit in the text store
  channels.openForReading(monthFileName, kFileChannel, kMonthFileBuffer);
  channels.readLines(kFileChannel, [&](std::string_view line) {
    // Comes before the line is added: should it throw, `lines` holds just the earlier ones.
    channels.store().storeText(line.size());
    lines.push_back(line);
  });
  channels.closeChannel(kFileChannel);
}

}  // namespace almanac
