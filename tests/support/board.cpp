/*
 * Builds the contents of the board that the run tests share, as strings in memory, and leaves
 * writing them to the host at hand. A Configuration is turned into the text of its file and,
 * through the program's own makeOutputPaths, into the paths a test expects.
 */
#include "support/board.h"

#include "output/output_paths.h"

namespace almanac::test {
namespace {

std::string quotedLine(const std::string& text) { return "\"" + text + "\"\r\n"; }
std::string numberLine(int value) { return std::to_string(value) + "\r\n"; }

}  // namespace

// Record order matters, as the lines carry no names. Three fixed records, eight texts and the
// switch make twelve; a switch other than 0 adds the three colour numbers, which makes fifteen.
std::string configurationFile(const Configuration& config) {
  std::string text = quotedLine("Almanac test board") + quotedLine("Sysop") + numberLine(1);
  for (const std::string* field : {&config.outputDirectory, &config.baseName, &config.compilerDirectory,
                                   &config.headingColourDigit, &config.entryColourDigit, &config.colourExtension,
                                   &config.plainExtension, &config.closingText})
    text += quotedLine(*field);
  text += numberLine(config.pageScriptSwitch);
  if (config.pageScriptSwitch != 0)
    text += numberLine(config.headingColourNumber) + numberLine(config.entryColourNumber) +
            numberLine(config.windowColourNumber);
  return text;
}

Configuration sampleConfiguration() {
  Configuration config;
  config.outputDirectory = "OUT\\";
  config.baseName = "DAILY";
  config.compilerDirectory = "C:\\HOST\\";
  config.headingColourDigit = "6";
  config.entryColourDigit = "3";
  config.colourExtension = "CLR";
  config.plainExtension = "ASC";
  config.closingText = "See you tomorrow!";
  config.pageScriptSwitch = 1;
  config.headingColourNumber = 14;
  config.entryColourNumber = 15;
  config.windowColourNumber = 7;
  return config;
}

std::vector<std::string> outputPathsOf(const Configuration& config, const std::string& name) {
  std::vector<std::string> paths;
  for (const OutputPath& out : makeOutputPaths(config, name)) paths.push_back(out.path);
  return paths;
}

// YESTER.DAT names the day before the run. WEEKDAY.DAT is not among these files, so a layout that
// needs it adds it.
std::map<std::string, std::string> boardFiles(const std::string& configuration, const std::string& julyFile) {
  return {{"ALMANAC.CFG", configuration}, {"JUL.DAT", julyFile}, {"YESTER.DAT", "070394\r\n"}};
}

// One-digit texts keep the file small: 1,499 lines of 9 bytes and a last one of 19 make 13,510
// bytes, so it tests the number of lines rather than their size.
std::string fifteenHundredLineJuly() {
  std::string julyFile;
  for (int i = 0; i < 1499; ++i) julyFile += "B0701 " + std::to_string(i % 10) + "\r\n";
  return julyFile + "B0704 Last of all\r\n";
}

}  // namespace almanac::test
