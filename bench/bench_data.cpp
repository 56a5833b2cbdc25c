/*
 * Builds the contents of the bench files as strings. lineAt decides the category and day of line
 * i, keyOf turns that into the head of a month line, and entryText fills the rest. The month file
 * and the calendar file both go through these three, so entry i has the same day and text in both.
 */
#include "bench_data.h"

#include <array>

#include "textfile/month_line.h"
#include "textfile/month_table.h"
#include "textfile/system_date.h"

namespace almanac::bench {
namespace {

constexpr std::size_t kTextBytes = kLineBytes - 2;
/// Every 62nd line, from line 7 on, is one of the day's: 16 lines, 7
/// birthdays, 7 events and 2 celebrations, interleaved.
constexpr std::size_t kTodayEvery = 62;
constexpr std::size_t kTodayFirst = 7;
constexpr Category B = Category::Birthday;
constexpr Category E = Category::Event;
constexpr Category C = Category::Celebration;
constexpr std::array<Category, 16> kTodayCategories{B, E, B, E, C, B, E, B, E, B, E, C, B, E, B, E};

struct Line {
  Category category;
  int day;
  std::size_t number;
};

Line lineAt(const BenchDay& day, std::size_t i) {
  std::size_t today = (i - kTodayFirst) / kTodayEvery;
  if (i >= kTodayFirst && (i - kTodayFirst) % kTodayEvery == 0 && today < kTodayCategories.size())
    return {kTodayCategories[today], day.day, i};
  int other = static_cast<int>(i % 28) + 1;
  if (other == day.day) other = 29;
  return {std::array{B, E, C}[i % 3], other, i};
}

std::string entryText(const Line& line, std::size_t length) {
  std::string text = " Bench entry " + std::to_string(line.number) + " ";
  text.resize(length, '.');
  return text;
}

/// A celebration's character 6 is not looked at; its character 7 is a blank
/// (every year) or a weekday digit. The first of the day's two is for its
/// weekday.
std::string keyOf(const BenchDay& day, const Line& line) {
  constexpr std::size_t kWeekdayCelebration = kTodayFirst + 4 * kTodayEvery;
  std::string monthAndDay = twoDigits(day.month) + twoDigits(line.day);
  if (line.category != C) return entryKey(line.category, monthAndDay);  // character 6 begins the text
  return lineHead(C, monthAndDay, line.number == kWeekdayCelebration ? std::optional<int>(day.weekday) : std::nullopt,
                  'x');
}

}  // namespace

std::string monthFileName(const BenchDay& day) { return monthFileOf(day.month); }

std::string monthFileBytes(const BenchDay& day) {
  std::string bytes;
  bytes.reserve(kMonthLines * kLineBytes);
  for (std::size_t i = 0; i < kMonthLines; ++i) {
    Line line = lineAt(day, i);
    std::string key = keyOf(day, line);
    // The text takes what the key leaves of 38 bytes, so each line is 40 bytes whatever its key's
    // length.
    bytes += key + entryText(line, kTextBytes - key.size()) + "\r\n";
  }
  return bytes;
}

std::string calendarFileBytes(const BenchDay& day) {
  std::string bytes;
  for (std::size_t i = 0; i < kMonthLines; ++i) {
    Line line = lineAt(day, i);
    std::string date = twoDigits(day.month) + "/" + twoDigits(line.day) + "\t";
    // The length still comes from the month file's key, not from the date, to keep the two texts
    // identical.
    bytes += date + entryText(line, kTextBytes - keyOf(day, line).size()) + "\n";
  }
  return bytes;
}

std::string configurationBytes() {
  return "\"Almanac bench board\"\r\n"
         "\"Sysop\"\r\n"
         "1\r\n"
         "\"OUT\\\"\r\n"
         "\"Today\"\r\n"
         "\"\"\r\n"
         "\"6\"\r\n"
         "\"3\"\r\n"
         "\"ANS\"\r\n"
         "\"ASC\"\r\n"
         "\"Thanks for calling - see you tomorrow!\"\r\n"
         "1\r\n"
         "14\r\n"
         "15\r\n"
         "7\r\n";
}

}  // namespace almanac::bench
