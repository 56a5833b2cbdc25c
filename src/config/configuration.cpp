#include "config/configuration.h"

namespace almanac {
namespace {

constexpr int kChannel = 1;

/// A text of the record lives in the text store for the whole run.
std::string storedText(Channels& channels) {
  std::string text = channels.readTextField(kChannel);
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
  channels.openForReading("ALMANAC.CFG", kChannel);
  channels.readTextField(kChannel);  // records 1 to 3 are not used
  channels.readTextField(kChannel);
  channels.readLongField(kChannel);
  config.outputDirectory = storedText(channels);
  config.baseName = storedText(channels);
  config.compilerDirectory = storedText(channels);
  config.headingColourDigit = storedText(channels);
  config.entryColourDigit = storedText(channels);
  config.colourExtension = storedText(channels);
  config.plainExtension = storedText(channels);
  config.closingText = storedText(channels);
  config.pageScriptSwitch = channels.readIntegerField(kChannel);
  if (config.pageScriptSwitch != 0) {
    config.headingColourNumber = channels.readIntegerField(kChannel);
    config.entryColourNumber = channels.readIntegerField(kChannel);
    config.windowColourNumber = channels.readIntegerField(kChannel);
  }
  channels.closeChannel(kChannel);
  config.headingColourCode = colourCode(config.headingColourNumber);
  config.entryColourCode = colourCode(config.entryColourNumber);
  return config;
}

}  // namespace almanac
