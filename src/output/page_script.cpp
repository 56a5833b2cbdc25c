#include "output/page_script.h"

#include "output/credits.h"
#include "textfile/texts.h"

namespace almanac {
namespace {

void writeBitLine(Channels& channels, int ch, std::string_view start, const std::string& code, std::string_view text) {
  channels.writeText(ch, start);
  channels.writeText(ch, code);
  channels.writeLine(ch, text);
}

}  // namespace

void writePageHeader(Channels& channels, int ch, const Configuration& config) {
  channels.writeText(ch, "WIN,0,0,600,380,Almanac Ver 1.02,");
  channels.writeNumber(ch, static_cast<std::int32_t>(config.windowColourNumber));
  channels.writeLineEnd(ch);
  for (const char* line : {"BTN,20,275,170,300,0,C", "BTN,20,10,170,35,0,C", "BTN,20,140,170,165,0,C",
                           "BOR,63,21,21", "INT,63,21,21", "STY,0", "BOX,20,10,170,35,E",
                           "BOX,20,140,170,165,E", "BOX,20,275,170,300,E", "BOR,1,1,1"})
    channels.writeLine(ch, line);
  writeBitLine(channels, ch, "BIT,35,15,SYS_8X16,", config.headingColourCode, "Birthdays Today");
  writeBitLine(channels, ch, "BIT,25,145,SYS_8X16,", config.headingColourCode, "Today in History ");
  writeBitLine(channels, ch, "BIT,40,280,SYS_8X16,", config.headingColourCode, "Celebrations ");
  channels.writeLine(ch, "BOR,0,0,42");
}

void writePageEntry(Channels& channels, int ch, const Configuration& config, const ChosenEntry& entry) {
  if (entry.category == Category::Celebration) {
    writeBitLine(channels, ch, "BIT,20,315,SYS_8X16,", config.entryColourCode, entry.text);
    channels.writeLine(ch, "BOR,1,1,1");
    return;
  }
  channels.writeText(ch, "BIT,20,");
  channels.writeNumber(ch, entry.y);
  writeBitLine(channels, ch, ",SYS_8X16,", config.entryColourCode, entry.text);
}

void writePageTrailer(Channels& channels, int ch, const Configuration& config) {
  writeBitLine(channels, ch, "BIT,142,340,TINY_6X6,", config.entryColourCode, kCredit);
  channels.writeLine(ch, "BTN,0,0,589,351,0,C");
  channels.writeLine(ch, "BOR,42,0,0");
}

std::string pageCompileCommand(const Configuration& config, const std::string& baseName) {
  return joinTexts(joinTexts(joinTexts(config.compilerDirectory, "FXCOMP"), " "),
                   joinTexts(config.outputDirectory, baseName));
}

}  // namespace almanac
