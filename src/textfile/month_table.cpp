#include "textfile/month_table.h"

#include <array>

namespace almanac {
namespace {

struct MonthRow {
  const char* fileName;
  int longest;
};

constexpr std::array<MonthRow, 12> kMonthTable{{
    {"JAN.DAT", 31}, {"FEB.DAT", 29}, {"MAR.DAT", 31}, {"APR.DAT", 30}, {"MAY.DAT", 31}, {"JUN.DAT", 30},
    {"JUL.DAT", 31}, {"AUG.DAT", 31}, {"SEP.DAT", 30}, {"OCT.DAT", 31}, {"NOV.DAT", 30}, {"DEC.DAT", 31},
}};

const MonthRow& rowOf(int month) { return kMonthTable[static_cast<std::size_t>(month - 1)]; }

}  // namespace

std::string monthFileOf(int month) { return rowOf(month).fileName; }

std::string monthFileFor(int month) { return month >= 1 && month <= 12 ? monthFileOf(month) : ""; }

int longestMonth(int month) { return rowOf(month).longest; }

}  // namespace almanac
