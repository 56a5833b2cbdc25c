// ALMANAC.CFG: everything the operator sets.
#pragma once

#include <cstdint>
#include <string>

#include "textfile/channels.h"

namespace almanac {

struct Configuration {
  /// Record 1, which a run reads past: the board's name, for --html's title.
  std::string boardName;
  std::string outputDirectory;
  std::string baseName;
  std::string compilerDirectory;
  std::string headingColourDigit;
  std::string entryColourDigit;
  std::string colourExtension;
  std::string plainExtension;
  std::string closingText;
  std::int16_t pageScriptSwitch = 0;
  std::int16_t headingColourNumber = 0;
  std::int16_t entryColourNumber = 0;
  std::int16_t windowColourNumber = 0;

  std::string headingColourCode;
  std::string entryColourCode;

  /// Any switch other than 0 makes and compiles the whole page script.
  bool pageScriptOn() const { return pageScriptSwitch != 0; }
};

/// Reads ALMANAC.CFG in the current directory on channel 1. `record`, when
/// given, follows the reading: it holds the number of the record being read,
/// 1 to 15, and so names the one where reading stops (0 while the file is
/// opened).
Configuration readConfiguration(Channels& channels, int* record = nullptr);

/// "{n}" for 1 to 15, the empty text for every other value.
std::string colourCode(std::int16_t number);

}  // namespace almanac
