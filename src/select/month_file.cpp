#include "select/month_file.h"

namespace almanac {

LineTable loadMonthFile(Channels& channels, const std::string& monthFileName) {
  constexpr int kChannel = 1;
  LineTable lines;
  lines.reserve(1002);
  channels.openForReading(monthFileName, kChannel, kMonthFileBuffer);
  while (!channels.atEndOfFile(kChannel)) {
    std::string line = channels.readLine(kChannel);
    channels.store().storeText(line.size());
    lines.push_back(std::move(line));
  }
  channels.closeChannel(kChannel);
  return lines;
}

}  // namespace almanac
