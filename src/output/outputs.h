// The table of a run's outputs: what each is, what names it, the channel it
// is written on and its writer. A run opens, writes and closes them in the
// order of the table; --check names them and --show previews one of them.
#pragma once

#include <span>
#include <string>

#include "config/configuration.h"
#include "select/entries.h"

namespace almanac {

/// The steps of a run that write an output's header and trailer: the page
/// script's come before the screen files'.
enum class OutputSteps { PageScript, ScreenFiles };

/// One output and its writer. The writer writes on the channel it is given.
struct Output {
  const char* what;  // "colour screen file"
  /// The ALMANAC.CFG record of its extension; 0 for a fixed extension.
  int extensionRecord;
  /// With its dot: ".TFX", or "." and the extension record.
  std::string (*extension)(const Configuration& config);
  /// Whether a run with `config` makes it.
  bool (*made)(const Configuration& config);
  int channel;
  OutputSteps steps;
  void (*writeHeader)(Channels& channels, int channel, const Configuration& config);
  void (*writeEntry)(Channels& channels, int channel, const Configuration& config, const ChosenEntry& entry);
  void (*writeTrailer)(Channels& channels, int channel, const Configuration& config);
  /// The page --show prints and --html draws.
  bool previewed;
};

/// Every output, in the order a run opens and writes them.
std::span<const Output> outputs();

}  // namespace almanac
