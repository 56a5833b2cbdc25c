#include "output/page_script.h"

#include "output/credits.h"
#include "textfile/page_layout.h"
#include "textfile/texts.h"

namespace almanac {
namespace {

/// The x of every entry line.
constexpr int kEntryX = 20;

/// "BIT,35,15,SYS_8X16,": a line of text at (x, y) in `font`.
std::string bitStart(int x, int y, std::string_view font) {
  return "BIT," + std::to_string(x) + "," + std::to_string(y) + "," + std::string(font) + ",";
}

}  // namespace

void writePageHeader(Channels& channels, int ch, const Configuration& config) {
  channels.writeText(ch, "WIN,0,0,600,380,Almanac Ver 1.02,");
  channels.writeNumber(ch, static_cast<std::int32_t>(config.windowColourNumber));
  channels.writeLineEnd(ch);
  // The celebrations' button comes before the others, as it always has.
  for (Category category : {Category::Celebration, Category::Birthday, Category::Event})
    channels.writeLine(ch, "BTN,", sectionOf(category).box, ",0,C");
  for (const char* line : {"BOR,63,21,21", "INT,63,21,21", "STY,0"}) channels.writeLine(ch, line);
  for (const PageSection& section : kPageSections) channels.writeLine(ch, "BOX,", section.box, ",E");
  channels.writeLine(ch, "BOR,1,1,1");
  for (const PageSection& section : kPageSections)
    channels.writeLine(ch, bitStart(section.headingX, section.headingY, "SYS_8X16"), config.headingColourCode,
                       section.pageHeading);
  channels.writeLine(ch, "BOR,0,0,42");
}

void writePageEntry(Channels& channels, int ch, const Configuration& config, const ChosenEntry& entry) {
  if (entry.category == Category::Celebration) {
    // The y of the one celebration slot, as plain digits: the y handed over
    // is not written.
    int y = static_cast<int>(sectionOf(Category::Celebration).firstY);
    channels.writeLine(ch, bitStart(kEntryX, y, "SYS_8X16"), config.entryColourCode, entry.text);
    channels.writeLine(ch, "BOR,1,1,1");
    return;
  }
  channels.writeText(ch, "BIT," + std::to_string(kEntryX) + ",");
  channels.writeNumber(ch, entry.y);
  channels.writeLine(ch, ",SYS_8X16,", config.entryColourCode, entry.text);
}

void writePageTrailer(Channels& channels, int ch, const Configuration& config) {
  channels.writeLine(ch, "BIT,142,340,TINY_6X6,", config.entryColourCode, kCredit);
  channels.writeLine(ch, "BTN,0,0,589,351,0,C");
  channels.writeLine(ch, "BOR,42,0,0");
}

std::string pageCompileCommand(const Configuration& config, const std::string& baseName) {
  return joinTexts(joinTexts(joinTexts(config.compilerDirectory, "FXCOMP"), " "),
                   joinTexts(config.outputDirectory, baseName));
}

}  // namespace almanac
