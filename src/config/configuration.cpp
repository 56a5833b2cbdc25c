#include "config/configuration.h"

namespace almanac {
namespace {

/// The fields of the file in their order, each counted as a record.
class RecordReader {
 public:
  RecordReader(Channels& channels, int* record) : channels_(channels), record_(record) {
    if (record_) *record_ = 0;
  }

  std::string text() {
    next();
    return channels_.readTextField(kFileChannel);
  }
  /// A text of the record lives in the text store for the whole run.
  std::string storedText() {
    std::string read = text();
    channels_.store().storeText(read.size());
    return read;
  }
  std::int16_t integer() {
    next();
    return channels_.readIntegerField(kFileChannel);
  }
  std::int32_t longInteger() {
    next();
    return channels_.readLongField(kFileChannel);
  }

 private:
  void next() {
    ++number_;
    if (record_) *record_ = number_;
  }

  Channels& channels_;
  int* record_;
  int number_ = 0;
};

}  // namespace

std::string colourCode(std::int16_t number) {
  if (number < 1 || number > 15) return {};
  return "{" + std::to_string(number) + "}";
}

Configuration readConfiguration(Channels& channels, int* record) {
  Configuration config;
  RecordReader records(channels, record);
  channels.openForReading("ALMANAC.CFG", kFileChannel);
  // Records 1 to 3 play no part in a run; the first is kept out of the text
  // store, as a run has always read it past.
  config.boardName = records.text();
  records.text();
  records.longInteger();
  config.outputDirectory = records.storedText();
  config.baseName = records.storedText();
  config.compilerDirectory = records.storedText();
  config.headingColourDigit = records.storedText();
  config.entryColourDigit = records.storedText();
  config.colourExtension = records.storedText();
  config.plainExtension = records.storedText();
  config.closingText = records.storedText();
  config.pageScriptSwitch = records.integer();
  if (config.pageScriptSwitch != 0) {
    config.headingColourNumber = records.integer();
    config.entryColourNumber = records.integer();
    config.windowColourNumber = records.integer();
  }
  channels.closeChannel(kFileChannel);
  config.headingColourCode = colourCode(config.headingColourNumber);
  config.entryColourCode = colourCode(config.entryColourNumber);
  return config;
}

}  // namespace almanac
