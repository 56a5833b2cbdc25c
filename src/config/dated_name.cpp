#include "config/dated_name.h"

#include "config/output_paths.h"
#include "textfile/command.h"
#include "textfile/texts.h"

namespace almanac {
namespace {

constexpr int kChannel = 1;
constexpr const char* kYesterFile = "YESTER.DAT";

void writePreviousNameFile(Channels& channels, const Configuration& config, const std::string& previous) {
  channels.openForWriting(previousNameFile(config, previous), kChannel);
  channels.writeLine(kChannel, previous);
  channels.closeChannel(kChannel);
}

// Replaced whole, so that YESTER.DAT always holds one whole name.
void rewriteYesterFile(Channels& channels, const std::string& baseName) {
  channels.replaceWhole(kYesterFile, baseName + "\r\n");
}

std::string deleteCommand(const Configuration& config, const std::string& previous) {
  return joinTexts(joinTexts(joinTexts("DEL ", config.outputDirectory), previous), ".*");
}

}  // namespace

std::string readPreviousName(Channels& channels) {
  channels.openForReading(kYesterFile, kChannel);
  std::string previous = channels.readTextField(kChannel);
  channels.closeChannel(kChannel);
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

std::string datedName(const std::string& dateText) {
  return joinTexts(joinTexts(leftText(dateText, 2), midText(dateText, 4, 2)), rightText(dateText, 2));
}

std::string applyDatedName(Channels& channels, Configuration& config, const std::string& dateText) {
  if (!textsEqual(config.baseName, "Today")) return {};
  std::string previous = readPreviousName(channels);
  std::string baseName = datedName(dateText);
  // What opening today's outputs would stop at stops the run here, before
  // anything is rewritten or deleted.
  Configuration today = config;
  today.baseName = baseName;
  checkOutputPaths(channels, makeOutputPaths(today));
  // Only a name this program gave can name files of its own to remove.
  bool ours = isDatedName(previous);
  if (ours) writePreviousNameFile(channels, config, previous);
  config.baseName = baseName;
  rewriteYesterFile(channels, config.baseName);
  if (ours) runCommand(channels.host(), deleteCommand(config, previous));
  return previous;
}

}  // namespace almanac
