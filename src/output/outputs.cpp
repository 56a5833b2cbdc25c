/*
 * Ties each output to its extension, its channel and its writer functions in one constant table.
 * Code that walks outputs() calls a row's pointers and needs no branch for the kind of output.
 */
#include "output/outputs.h"

#include "output/page_script.h"
#include "output/screen_files.h"
#include "textfile/texts.h"

namespace almanac {
namespace {

bool always(const Configuration&) { return true; }

// The row order carries through makeOutputPaths into its list of paths. A colour extension of
// "ANS" makes the second row give ".ANS".
constexpr Output kOutputs[] = {
    {.what = "page script",
     .extensionRecord = 0,
     .extension = [](const Configuration&) { return std::string(".TFX"); },
     .made = [](const Configuration& config) { return config.pageScriptOn(); },
     .channel = kFileChannel,  // free again once the small files are read and closed
     .steps = OutputSteps::PageScript,
     .writeHeader = writePageHeader,
     .writeEntry = writePageEntry,
     .writeTrailer = writePageTrailer,
     .previewed = false},
    {.what = "colour screen file",
     .extensionRecord = 9,
     .extension = [](const Configuration& config) { return joinTexts(".", config.colourExtension); },
     .made = always,
     .channel = 2,
     .steps = OutputSteps::ScreenFiles,
     .writeHeader = writeColourHeader,
     .writeEntry = writeColourEntry,
     .writeTrailer = writeColourTrailer,
     .previewed = true},
    {.what = "plain screen file",
     .extensionRecord = 10,
     .extension = [](const Configuration& config) { return joinTexts(".", config.plainExtension); },
     .made = always,
     .channel = 3,
     .steps = OutputSteps::ScreenFiles,
     .writeHeader = writePlainHeader,
     .writeEntry = writePlainEntry,
     .writeTrailer = writePlainTrailer,
     .previewed = false},
};

}  // namespace

// The table has static storage, so the Output pointers that makeOutputPaths keeps stay valid after
// the span is gone.
std::span<const Output> outputs() { return kOutputs; }

}  // namespace almanac
