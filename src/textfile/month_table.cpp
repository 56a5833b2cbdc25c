#include "textfile/month_table.h"

#include <array>

#include "textfile/texts.h"

namespace almanac {
namespace {

struct MonthRow {
  const char* mm;
  const char* fileName;
  int longest;
};

constexpr std::array<MonthRow, 12> kMonthTable{{
    {"01", "JAN.DAT", 31}, {"02", "FEB.DAT", 29}, {"03", "MAR.DAT", 31}, {"04", "APR.DAT", 30},
    {"05", "MAY.DAT", 31}, {"06", "JUN.DAT", 30}, {"07", "JUL.DAT", 31}, {"08", "AUG.DAT", 31},
    {"09", "SEP.DAT", 30}, {"10", "OCT.DAT", 31}, {"11", "NOV.DAT", 30}, {"12", "DEC.DAT", 31},
}};

const MonthRow& rowOf(int month) { return kMonthTable[static_cast<std::size_t>(month - 1)]; }

}  // namespace

std::string monthFileFor(const std::string& dateText) {
  std::string monthFileName;
  std::string mm = leftText(dateText, 2);
  for (const MonthRow& row : kMonthTable)
    if (textsEqual(mm, row.mm)) monthFileName = row.fileName;
  return monthFileName;
}

std::string monthFileOf(int month) { return rowOf(month).fileName; }

int longestMonth(int month) { return rowOf(month).longest; }

}  // namespace almanac
