#include "output/screen_files.h"

#include "output/credits.h"

namespace almanac {
namespace {

constexpr const char* kBrightWhite = "\x1b[37;40;1m";
constexpr const char* kClear = "\x1b[40m\x1b[2J\x1b[40m";

std::string positioning(int row) { return "\x1b[" + std::to_string(row) + ";1H"; }

std::string entryLine(int row, std::string_view colour, std::string_view text) {
  std::string line = positioning(row);
  line.append(colour).append(text);
  return line;
}

void writeTrailer(Channels& channels, int channel, const char* credit, const Configuration& config) {
  channels.writeLine(channel, "\x1b[20;1H ");
  channels.writeLine(channel, credit);
  channels.writeLine(channel, config.closingText);
}

}  // namespace

std::optional<std::string> colourSequence(std::string_view digit) {
  for (char c : {'7', '6', '5', '4', '3', '2', '1'})
    if (digit.size() == 1 && digit[0] == c) return std::string("\x1b[3") + c + ";40;1m";
  return std::nullopt;
}

std::optional<int> screenRow(Category category, int slot) {
  switch (category) {
    case Category::Birthday: return slot + 2;
    case Category::Event: return slot <= 5 ? std::optional<int>(slot + 10) : std::nullopt;
    case Category::Celebration: return 19;
  }
  return std::nullopt;
}

void writeColourHeader(Channels& channels, int ch, const Configuration& config) {
  std::optional<std::string> heading = colourSequence(config.headingColourDigit);
  if (heading) channels.writeLine(ch, *heading);
  channels.writeLine(ch, std::string(kClear) + "\x1b[1;1HBIRTHDAYS ON THIS DATE!");
  if (heading) channels.writeLine(ch, *heading);
  channels.writeLine(ch, "\x1b[2;1H***********************");
  channels.writeLine(ch, "\x1b[9;1HHISTORICAL EVENTS ON THIS DATE!");
  channels.writeLine(ch, "\x1b[10;1H*******************************");
  channels.writeLine(ch, "\x1b[17;1HCELEBRATIONS!");
  channels.writeLine(ch, "\x1b[18;1H*************");
}

void writePlainHeader(Channels& channels, int ch, const Configuration&) {
  channels.writeLine(ch, kClear);
  channels.writeLine(ch, "\x1b[1;1H\x1b[37;40;1mBIRTHDAYS ON THIS DATE!");
  channels.writeLine(ch, "\x1b[2;1H\x1b[37;40;1m***********************");
  channels.writeLine(ch, "\x1b[9;1H\x1b[37;40;1mHISTORICAL EVENTS ON THIS DATE!");
  channels.writeLine(ch, "\x1b[10;1H\x1b[37;40;1m*******************************");
  channels.writeLine(ch, "\x1b[17;1H\x1b[37;40;1mCELEBRATIONS!");
  channels.writeLine(ch, "\x1b[18;1H\x1b[37;40;1m*************");
}

void writeColourEntry(Channels& channels, int channel, const Configuration& config, const ChosenEntry& entry) {
  std::optional<int> row = screenRow(entry.category, entry.slot);
  std::optional<std::string> colour = colourSequence(config.entryColourDigit);
  if (row && colour) channels.writeLine(channel, entryLine(*row, *colour, entry.text));
}

void writePlainEntry(Channels& channels, int channel, const Configuration&, const ChosenEntry& entry) {
  std::optional<int> row = screenRow(entry.category, entry.slot);
  if (row) channels.writeLine(channel, entryLine(*row, kBrightWhite, entry.text));
}

void writeColourTrailer(Channels& channels, int channel, const Configuration& config) {
  writeTrailer(channels, channel, kColourCredit, config);
}

void writePlainTrailer(Channels& channels, int channel, const Configuration& config) {
  writeTrailer(channels, channel, kCredit, config);
}

}  // namespace almanac
