// The board every run test starts from, whatever host it is laid out on: its
// configuration and its files.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "config/configuration.h"

namespace almanac::test {

/// ALMANAC.CFG holding the fifteen records of `config`, one a line, the
/// texts quoted; the three colour numbers only with the page script on.
std::string configurationFile(const Configuration& config);

/// The configuration the run tests start from: outputs OUT\DAILY.TFX,
/// .CLR and .ASC, compiler C:\HOST\, heading digit "6", entry digit "3",
/// closing text "See you tomorrow!", page colours 14 and 15, window colour 7.
Configuration sampleConfiguration();

/// The outputs a run with `config` writes under the base name `name`, by
/// their paths as the configuration makes them ("OUT\\070494.TFX"), in the
/// order a run makes them.
std::vector<std::string> outputPathsOf(const Configuration& config, const std::string& name);

/// The board's output directory, empty before a run.
inline constexpr const char* kOutputDirectory = "OUT";

/// The files of a board laid out for a run on 4 July 1994, by name:
/// ALMANAC.CFG holding `configuration`, JUL.DAT holding `julyFile` and
/// YESTER.DAT holding 070394.
std::map<std::string, std::string> boardFiles(const std::string& configuration, const std::string& julyFile);

/// JUL.DAT of the most lines a run reads: 1,499 of 1 July, then one of
/// 4 July, " Last of all".
std::string fifteenHundredLineJuly();

}  // namespace almanac::test
