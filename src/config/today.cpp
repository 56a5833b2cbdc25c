#include "config/today.h"

#include <array>

#include "textfile/command.h"
#include "textfile/system_date.h"
#include "textfile/texts.h"

namespace almanac {
namespace {

constexpr int kChannel = 1;

struct MonthRow {
  const char* mm;
  const char* fileName;
};

constexpr std::array<MonthRow, 12> kMonthTable{{
    {"01", "JAN.DAT"}, {"02", "FEB.DAT"}, {"03", "MAR.DAT"}, {"04", "APR.DAT"},
    {"05", "MAY.DAT"}, {"06", "JUN.DAT"}, {"07", "JUL.DAT"}, {"08", "AUG.DAT"},
    {"09", "SEP.DAT"}, {"10", "OCT.DAT"}, {"11", "NOV.DAT"}, {"12", "DEC.DAT"},
}};

constexpr std::array<int, 12> kLongestMonths{31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

}  // namespace

std::string monthFileOf(int month) { return kMonthTable[static_cast<std::size_t>(month - 1)].fileName; }

int longestMonth(int month) { return kLongestMonths[static_cast<std::size_t>(month - 1)]; }

void runWeekdayCommand(Host& host) { runCommand(host, "WEEKDAY.EXE"); }

std::int16_t readWeekday(Channels& channels) {
  channels.openForReading("WEEKDAY.DAT", kChannel);
  std::int16_t weekday = channels.readIntegerField(kChannel);
  channels.closeChannel(kChannel);
  return weekday;
}

std::string monthFileFor(const std::string& dateText) {
  std::string monthFileName;
  std::string mm = leftText(dateText, 2);
  for (const MonthRow& row : kMonthTable)
    if (textsEqual(mm, row.mm)) monthFileName = row.fileName;
  return monthFileName;
}

TodaysDate readTodaysDate(Host& host) {
  TodaysDate today;
  today.dateText = systemDateText(host);
  today.monthFileName = monthFileFor(today.dateText);
  return today;
}

}  // namespace almanac
