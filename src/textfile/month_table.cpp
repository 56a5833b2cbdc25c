/*
 * Looks up a month's file name, greatest length and English name in one constant table.
 */
#include "textfile/month_table.h"

#include <array>

namespace almanac {
namespace {

struct MonthRow {
  const char* fileName;
  int longest;
  const char* name;
};

constexpr std::array<MonthRow, 12> kMonthTable{{
    {"JAN.DAT", 31, "January"}, {"FEB.DAT", 29, "February"}, {"MAR.DAT", 31, "March"},
    {"APR.DAT", 30, "April"},   {"MAY.DAT", 31, "May"},      {"JUN.DAT", 30, "June"},
    {"JUL.DAT", 31, "July"},    {"AUG.DAT", 31, "August"},   {"SEP.DAT", 30, "September"},
    {"OCT.DAT", 31, "October"}, {"NOV.DAT", 30, "November"}, {"DEC.DAT", 31, "December"},
}};

// Month 7 picks row 6. Nothing here checks the range, so callers must keep `month` within 1 to 12.
const MonthRow& rowOf(int month) { return kMonthTable[static_cast<std::size_t>(month - 1)]; }

}  // namespace

std::string monthFileOf(int month) { return rowOf(month).fileName; }

// The range is tested before the lookup, so 0 or 13 gives an empty text.
std::string monthFileFor(int month) { return month >= 1 && month <= 12 ? monthFileOf(month) : ""; }

int longestMonth(int month) { return rowOf(month).longest; }

std::string monthNameOf(int month) { return rowOf(month).name; }

}  // namespace almanac
