/*
 * Reads the configuration on channels of its own and gathers, in one list, the host places of each
 * output it turns on; a failed read gives an empty list.
 */
#include "output/output_places.h"

#include "config/configuration.h"
#include "output/output_paths.h"
#include "textfile/board_places.h"

namespace almanac {

std::vector<std::string> outputPlaces(Files& files) {
  TextStore store;
  Channels channels(files, store);
  Configuration config;
  try {
    config = readConfiguration(channels);
  } catch (const Failure&) {
    return {};
  }
  std::vector<std::string> places;
  for (const OutputPath& output : makeOutputPaths(config, config.baseName))
    for (std::string& place : placesOf(files, output.path)) places.push_back(std::move(place));
  return places;
}

}  // namespace almanac
