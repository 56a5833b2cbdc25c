/*
 * Sends finished bytes to the standard output or to a named host file and turns the outcome into
 * an exit status.
 */
#include "show/output_file.h"

#include "host/published_file.h"

namespace almanac {

int printOrPublish(Host& host, std::string_view what, const std::string& bytes,
                   const std::optional<std::string>& outputPath) {
  if (!outputPath) {
    host.writeOutput(bytes);
    return 0;
  }
  Published published = publishFile(*outputPath, bytes);
  // Removed leftovers are reported before the refusal is looked at, so they are named whether or
  // not the file could be written.
  for (const std::string& left : published.leftRemoved)
    host.writeError("almanac: removed " + left + " beside " + *outputPath +
                    ", left by a program that was killed while it wrote " + std::string(what) + "\n");
  if (!published.refusal) return 0;
  host.writeError("almanac: " + std::string(what) + " cannot be written to " + *outputPath + ": " +
                  *published.refusal + "\n");
  return 1;
}

}  // namespace almanac
