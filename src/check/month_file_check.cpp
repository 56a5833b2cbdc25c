#include "check/month_file_check.h"

#include <array>
#include <map>

#include "textfile/month_table.h"

namespace almanac {
namespace {

constexpr int kBirthdaySlots = 5;
constexpr int kEventSlots = 6;

struct DaySlots {
  int birthdays = 0;
  int events = 0;
  bool everyYearCelebration = false;
  std::array<bool, 7> weekdayCelebration{};
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool hasDigitsFrom(const std::string& line, std::size_t at, std::size_t count) {
  if (line.size() < at + count) return false;
  for (std::size_t i = at; i < at + count; ++i)
    if (!isDigit(line[i])) return false;
  return true;
}

int twoDigits(const std::string& line, std::size_t at) { return (line[at] - '0') * 10 + (line[at + 1] - '0'); }

std::string keyFault(const std::string& line, int month) {
  char letter = line[0];
  bool dated = hasDigitsFrom(line, 1, 4);
  if (dated && (letter == 'b' || letter == 'e' || letter == 'c'))
    return "lower-case category letter '" + std::string(1, letter) + "'";
  if (!dated || (letter != 'B' && letter != 'E' && letter != 'C'))
    return "no entry key (B, E or C and MMDD)";
  int mm = twoDigits(line, 1), dd = twoDigits(line, 3);
  if (mm != month) return "key for month " + line.substr(1, 2) + ", not this file's month";
  if (dd < 1 || dd > longestMonth(mm)) return "day " + line.substr(3, 2) + " does not exist in this month";
  if (letter == 'C') {
    if (line.size() < 7) return "celebration without character 7 (a blank, or a weekday digit 0 to 6)";
    char seventh = line[6];
    if (seventh != ' ' && (seventh < '0' || seventh > '6'))
      return "celebration with '" + std::string(1, seventh) + "' at character 7 (a blank, or a weekday digit 0 to 6)";
  }
  return {};
}

/// Whether a well-keyed line still finds a slot on its day.
std::string slotFault(const std::string& line, DaySlots& day) {
  switch (line[0]) {
    case 'B':
      if (++day.birthdays > kBirthdaySlots) return "birthday beyond the fifth of its day: never shown";
      return {};
    case 'E':
      if (++day.events > kEventSlots) return "event beyond the sixth of its day: never shown";
      return {};
    default: {
      const char* hidden = "celebration after another of its day that is always chosen first: never shown";
      if (day.everyYearCelebration) return hidden;
      if (line[6] == ' ') {
        day.everyYearCelebration = true;
        return {};
      }
      bool& taken = day.weekdayCelebration[static_cast<std::size_t>(line[6] - '0')];
      if (taken) return hidden;
      taken = true;
      return {};
    }
  }
}

}  // namespace

std::vector<LineFinding> checkMonthLines(const LineTable& lines, int month) {
  std::vector<LineFinding> findings;
  std::map<int, DaySlots> days;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string line(lines[i]);
    if (line.empty()) continue;
    std::string fault = keyFault(line, month);
    if (fault.empty()) fault = slotFault(line, days[twoDigits(line, 3)]);
    if (!fault.empty()) findings.push_back({i + 1, fault});
  }
  return findings;
}

}  // namespace almanac
