#include "config/today.h"

#include "textfile/month_table.h"

namespace almanac {
namespace {

constexpr int kChannel = 1;

}  // namespace

std::int16_t readWeekday(Channels& channels) {
  channels.openForReading(kWeekdayFile, kChannel);
  std::int16_t weekday = channels.readIntegerField(kChannel);
  channels.closeChannel(kChannel);
  return weekday;
}

TodaysDate readTodaysDate(Host& host) {
  TodaysDate today;
  today.date = host.today();
  today.monthFileName = monthFileFor(today.date.month);
  return today;
}

}  // namespace almanac
