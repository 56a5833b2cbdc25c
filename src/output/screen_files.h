// The colour and the plain ANSI screen files.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "config/configuration.h"
#include "select/entries.h"

namespace almanac {

/// The colour sequence of a colour digit "1" to "7"; nothing for any other text.
std::optional<std::string> colourSequence(std::string_view digit);

void writeColourHeader(Channels& channels, int channel, const Configuration& config);
void writePlainHeader(Channels& channels, int channel, const Configuration& config);
void writeColourEntry(Channels& channels, int channel, const Configuration& config, const ChosenEntry& entry);
void writePlainEntry(Channels& channels, int channel, const Configuration& config, const ChosenEntry& entry);
void writeColourTrailer(Channels& channels, int channel, const Configuration& config);
void writePlainTrailer(Channels& channels, int channel, const Configuration& config);

}  // namespace almanac
