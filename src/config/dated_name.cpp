#include "config/dated_name.h"

#include "textfile/system_date.h"
#include "textfile/texts.h"

namespace almanac {
namespace {

constexpr const char* kYesterFile = "YESTER.DAT";

}  // namespace

bool isDatedRun(const Configuration& config) { return textsEqual(config.baseName, "Today"); }

std::string todaysBaseName(const Configuration& config, const LocalDate& date) {
  return isDatedRun(config) ? datedName(date) : config.baseName;
}

void writePreviousNameFile(Channels& channels, const Configuration& config, const std::string& previous) {
  // The delete that follows removes it again: it need not last.
  channels.openForWriting(previousNameFile(config, previous), kFileChannel, Keeping::RemovedLater);
  channels.writeLine(kFileChannel, previous);
  channels.closeChannel(kFileChannel);
}

void rewriteYesterFile(Channels& channels, const std::string& baseName) {
  channels.replaceWhole(kYesterFile, baseName + "\r\n");
}

std::string deleteCommand(const Configuration& config, const std::string& previous) {
  return joinTexts(joinTexts(joinTexts("DEL ", config.outputDirectory), previous), ".*");
}

std::string readPreviousName(Channels& channels) {
  channels.openForReading(kYesterFile, kFileChannel);
  std::string previous = channels.readTextField(kFileChannel);
  channels.closeChannel(kFileChannel);
  channels.store().storeText(previous.size());
  return previous;
}

std::string previousNameFile(const Configuration& config, const std::string& previous) {
  return joinTexts(joinTexts(config.outputDirectory, previous), ".ANS");
}

bool isDatedName(const std::string& name) {
  if (name.size() != 6) return false;
  for (char c : name)
    if (c < '0' || c > '9') return false;
  return true;
}

std::string datedName(const LocalDate& date) { return monthDayDigits(date) + twoDigits(date.year); }

}  // namespace almanac
