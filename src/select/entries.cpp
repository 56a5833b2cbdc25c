#include "select/entries.h"

#include <string>

namespace almanac {
namespace {

/// The slot counters are reals; the y values are the gates.
struct SlotState {
  float birthdayY = 45;
  float birthdayRow = 1;
  float eventY = 175;
  float eventRow = 1;
  float celebrationY = 315;
};

constexpr float kStep = 15;
constexpr float kLastBirthdayY = 105;
constexpr float kLastEventY = 250;
constexpr float kLastCelebrationY = 315;

std::string_view textFrom(std::string_view line, std::size_t position) {
  return line.size() >= position ? line.substr(position - 1) : std::string_view{};
}

int slotNumber(float row) { return static_cast<int>(row); }

/// Byte-wise equality, written out: keys are a few bytes long, too short to
/// be worth a call.
bool sameBytes(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

/// Whether the line's first five characters followed by its seventh equal
/// `key`, without putting them together.
bool key6Equals(std::string_view line, std::string_view key) {
  std::string_view key5 = line.substr(0, 5);
  if (line.size() < 7) return sameBytes(key5, key);
  return key.size() == 6 && sameBytes(key5, key.substr(0, 5)) && key[5] == line[6];
}

void scanLine(std::string_view line, const EntryKeys& keys, SlotState& slots, const EntryWriter& write) {
  std::string_view key5 = line.substr(0, 5);

  if (sameBytes(key5, keys.birthdayKey)) {
    if (slots.birthdayY > kLastBirthdayY) return;
    write({Category::Birthday, slotNumber(slots.birthdayRow), slots.birthdayY, textFrom(line, 6)});
    slots.birthdayY += kStep;
    slots.birthdayRow += 1;
  } else if (sameBytes(key5, keys.eventKey)) {
    if (slots.eventY > kLastEventY) return;
    write({Category::Event, slotNumber(slots.eventRow), slots.eventY, textFrom(line, 6)});
    slots.eventY += kStep;
    slots.eventRow += 1;
  } else if (key6Equals(line, keys.celebrationKey) ||
             (!keys.weekdayCelebrationKey.empty() && key6Equals(line, keys.weekdayCelebrationKey))) {
    // an empty weekday key matches nothing
    if (slots.celebrationY > kLastCelebrationY) return;
    write({Category::Celebration, 1, slots.celebrationY, textFrom(line, 8)});
    slots.celebrationY += kStep;
  }
}

}  // namespace

void scanEntries(const LineTable& lines, const EntryKeys& keys, const EntryWriter& write) {
  SlotState slots;
  for (std::string_view line : lines) scanLine(line, keys, slots, write);
  scanLine({}, keys, slots, write);  // the empty position after the last line
}

}  // namespace almanac
