#include "config/configuration.h"

namespace almanac {
namespace {

/// A text of the record lives in the text store for the whole run.
std::string storedText(Channels& channels) {
  std::string text = channels.readTextField(kFileChannel);
  channels.store().storeText(text.size());
  return text;
}

}  // namespace

std::string colourCode(std::int16_t number) {
  if (number < 1 || number > 15) return {};
  return "{" + std::to_string(number) + "}";
}

Configuration readConfiguration(Channels& channels) {
  Configuration config;
  channels.openForReading("ALMANAC.CFG", kFileChannel);
  channels.readTextField(kFileChannel);  // records 1 to 3 are not used
  channels.readTextField(kFileChannel);
  channels.readLongField(kFileChannel);
  config.outputDirectory = storedText(channels);
  config.baseName = storedText(channels);
  config.compilerDirectory = storedText(channels);
  config.headingColourDigit = storedText(channels);
  config.entryColourDigit = storedText(channels);
  config.colourExtension = storedText(channels);
  config.plainExtension = storedText(channels);
  config.closingText = storedText(channels);
  config.pageScriptSwitch = channels.readIntegerField(kFileChannel);
  if (config.pageScriptSwitch != 0) {
    config.headingColourNumber = channels.readIntegerField(kFileChannel);
    config.entryColourNumber = channels.readIntegerField(kFileChannel);
    config.windowColourNumber = channels.readIntegerField(kFileChannel);
  }
  channels.closeChannel(kFileChannel);
  config.headingColourCode = colourCode(config.headingColourNumber);
  config.entryColourCode = colourCode(config.entryColourNumber);
  return config;
}

}  // namespace almanac
