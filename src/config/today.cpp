#include "config/today.h"

#include "textfile/month_table.h"

namespace almanac {

std::int16_t readWeekday(Channels& channels) {
  channels.openForReading(kWeekdayFile, kFileChannel);
  std::int16_t weekday = channels.readIntegerField(kFileChannel);
  channels.closeChannel(kFileChannel);
  return weekday;
}

TodaysDate readTodaysDate(ClockAndLocale& clock) {
  TodaysDate today;
  today.date = clock.today();
  today.monthFileName = monthFileFor(today.date.month);
  return today;
}

}  // namespace almanac
