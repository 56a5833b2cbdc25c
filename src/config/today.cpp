#include "config/today.h"

#include "textfile/command.h"
#include "textfile/month_table.h"
#include "textfile/system_date.h"

namespace almanac {
namespace {

constexpr int kChannel = 1;

}  // namespace

void runWeekdayCommand(Host& host) { runCommand(host, kWeekdayCommand); }

std::int16_t readWeekday(Channels& channels) {
  channels.openForReading(kWeekdayFile, kChannel);
  std::int16_t weekday = channels.readIntegerField(kChannel);
  channels.closeChannel(kChannel);
  return weekday;
}

TodaysDate readTodaysDate(Host& host) {
  TodaysDate today;
  today.dateText = systemDateText(host);
  today.monthFileName = monthFileFor(today.dateText);
  return today;
}

}  // namespace almanac
