#include "select/entries.h"

#include <cstring>
#include <string>

#include "textfile/month_line.h"
#include "textfile/page_layout.h"

namespace almanac {
namespace {

/// Byte-wise equality, written out: keys are a few bytes long, too short to
/// be worth a call.
bool sameBytes(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

/// A quick no for the lines of other days. Today's keys share their MMDD: a
/// line as long as a key with other bytes there matches none of them.
class OtherDays {
 public:
  explicit OtherDays(const EntryKeys& keys) {
    for (const std::string* key :
         {&keys.birthdayKey, &keys.eventKey, &keys.celebrationKey, &keys.weekdayCelebrationKey}) {
      if (key->empty()) continue;  // it can match only an empty line
      if (key->size() < kKeyLength || (known_ && key->compare(kMonthDigitsAt, 4, day_, 4) != 0)) {
        known_ = false;
        return;
      }
      known_ = true;
      key->copy(day_, 4, kMonthDigitsAt);
    }
  }

  bool surelyNot(std::string_view line) const {
    return known_ && line.size() >= kKeyLength && std::memcmp(line.data() + kMonthDigitsAt, day_, 4) != 0;
  }

 private:
  bool known_ = false;
  char day_[4] = {};
};

/// Whether the line's key followed by its character 7 equals `key`, without
/// putting them together.
bool key6Equals(std::string_view line, std::string_view key) {
  std::string_view key5 = line.substr(0, kKeyLength);
  if (line.size() <= kWeekdayDigitAt) return sameBytes(key5, key);
  return key.size() == kKeyLength + 1 && sameBytes(key5, key.substr(0, kKeyLength)) &&
         key[kKeyLength] == line[kWeekdayDigitAt];
}

void scanLine(std::string_view line, std::size_t position, const EntryKeys& keys, PageSlots& slots,
              const EntryWriter& write) {
  std::optional<Category> category = lineCategory(line, keys);
  if (!category) return;
  if (std::optional<PageSlots::Slot> slot = slots.take(*category))
    write({*category, slot->number, slot->y, shownText(line, *category), position});
}

}  // namespace

std::optional<Category> lineCategory(std::string_view line, const EntryKeys& keys) {
  std::string_view key5 = line.substr(0, kKeyLength);
  if (sameBytes(key5, keys.birthdayKey)) return Category::Birthday;
  if (sameBytes(key5, keys.eventKey)) return Category::Event;
  // an empty weekday key matches nothing
  if (key6Equals(line, keys.celebrationKey) ||
      (!keys.weekdayCelebrationKey.empty() && key6Equals(line, keys.weekdayCelebrationKey)))
    return Category::Celebration;
  return std::nullopt;
}

void scanEntries(const LineTable& lines, const EntryKeys& keys, const EntryWriter& write) {
  PageSlots slots;
  OtherDays otherDays(keys);
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (!otherDays.surelyNot(lines[i])) scanLine(lines[i], i, keys, slots, write);
  scanLine({}, lines.size(), keys, slots, write);  // the empty position after the last line
}

}  // namespace almanac
