#include "output/outputs.h"

#include "output/page_script.h"
#include "output/screen_files.h"
#include "textfile/texts.h"

namespace almanac {
namespace {

bool always(const Configuration&) { return true; }

// The page script takes channel 1 once the small files are read and closed.
constexpr Output kOutputs[] = {
    {"page script", 0, [](const Configuration&) { return std::string(".TFX"); },
     [](const Configuration& config) { return config.pageScriptOn(); }, kFileChannel, OutputSteps::PageScript,
     writePageHeader, writePageEntry, writePageTrailer, false},
    {"colour screen file", 9, [](const Configuration& config) { return joinTexts(".", config.colourExtension); },
     always, 2, OutputSteps::ScreenFiles, writeColourHeader, writeColourEntry, writeColourTrailer, true},
    {"plain screen file", 10, [](const Configuration& config) { return joinTexts(".", config.plainExtension); },
     always, 3, OutputSteps::ScreenFiles, writePlainHeader, writePlainEntry, writePlainTrailer, false},
};

}  // namespace

std::span<const Output> outputs() { return kOutputs; }

}  // namespace almanac
