/*
 * Writes the colour and the plain screen file as ANSI sequences and text: a header, entries and a
 * trailer. Headings and entries go to absolute rows, so an entry lands in its slot whatever came
 * before it. The header has to come first, because its clear would wipe anything already drawn.
 */
#include "output/screen_files.h"

#include <charconv>
#include <cstring>

#include "output/credits.h"
#include "textfile/page_layout.h"

namespace almanac {
namespace {

constexpr const char* kBrightWhite = "\x1b[37;40;1m";
// Black is selected before the erase because some terminals erase in the current background
// colour.
constexpr const char* kClear = "\x1b[40m\x1b[2J\x1b[40m";

/// The cursor to the first column of `row`: ESC [ row ;1H.
std::string positioning(int row) {
  // Two bytes of prefix and three kept for the ending leave 11 for the number, as many as the
  // longest int needs. Row 7 gives ESC [7;1H.
  char text[16] = "\x1b[";
  char* end = std::to_chars(text + 2, text + sizeof text - 3, row).ptr;
  std::memcpy(end, ";1H", 3);
  return std::string(text, end + 3);
}

/// An entry's line at `row` in `colour`, written piece by piece.
void writeEntryLine(Channels& channels, int channel, int row, std::string_view colour, std::string_view text) {
  channels.writeLine(channel, positioning(row), colour, text);
}

/// The heading's rule: as many asterisks as it has characters.
std::string ruleOf(const PageSection& section) { return std::string(std::string_view(section.screenHeading).size(), '*'); }

void writeTrailer(Channels& channels, int channel, const char* credit, const Configuration& config) {
  // Only this line is positioned; the credit and the closing text follow by line ends alone.
  channels.writeLine(channel, positioning(kTrailerRow), " ");
  channels.writeLine(channel, credit);
  channels.writeLine(channel, config.closingText);
}

}  // namespace

std::optional<std::string> colourSequence(std::string_view digit) {
  if (digit.size() != 1 || digit[0] < '1' || digit[0] > '7') return std::nullopt;
  std::string sequence = "\x1b[3?;40;1m";
  // Index 3 is the question mark, after ESC, the bracket and the 3: digit "4" gives ESC [34;40;1m.
  sequence[3] = digit[0];
  return sequence;
}

// The first heading line clears the screen; the colour header selects the
// heading colour before it and again after it.
void writeColourHeader(Channels& channels, int ch, const Configuration& config) {
  std::optional<std::string> heading = colourSequence(config.headingColourDigit);
  if (heading) channels.writeLine(ch, *heading);
  for (const PageSection& section : kPageSections) {
    // Compares addresses, so the loop must go by reference; a copy would never match the front.
    bool first = &section == &kPageSections.front();
    channels.writeLine(ch, first ? kClear : "", positioning(section.headingRow), section.screenHeading);
    if (first && heading) channels.writeLine(ch, *heading);
    channels.writeLine(ch, positioning(section.headingRow + 1), ruleOf(section));
  }
}

void writePlainHeader(Channels& channels, int ch, const Configuration&) {
  channels.writeLine(ch, kClear);
  for (const PageSection& section : kPageSections) {
    channels.writeLine(ch, positioning(section.headingRow), kBrightWhite, section.screenHeading);
    channels.writeLine(ch, positioning(section.headingRow + 1), kBrightWhite, ruleOf(section));
  }
}

void writeColourEntry(Channels& channels, int channel, const Configuration& config, const ChosenEntry& entry) {
  std::optional<int> row = screenRow(entry.category, entry.slot);
  std::optional<std::string> colour = colourSequence(config.entryColourDigit);
  // An entry without a row, or a colour digit outside 1 to 7, writes nothing. The plain file does
  // not look at the digit, so it can still show that entry.
  if (row && colour) writeEntryLine(channels, channel, *row, *colour, entry.text);
}

void writePlainEntry(Channels& channels, int channel, const Configuration&, const ChosenEntry& entry) {
  std::optional<int> row = screenRow(entry.category, entry.slot);
  if (row) writeEntryLine(channels, channel, *row, kBrightWhite, entry.text);
}

void writeColourTrailer(Channels& channels, int channel, const Configuration& config) {
  writeTrailer(channels, channel, kColourCredit, config);
}

void writePlainTrailer(Channels& channels, int channel, const Configuration& config) {
  writeTrailer(channels, channel, kCredit, config);
}

}  // namespace almanac
