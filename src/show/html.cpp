#include "show/html.h"

#include "config/configuration.h"
#include "host/failure.h"
#include "host/sandbox_host.h"
#include "show/html_page.h"
#include "show/screen_grid.h"
#include "show/show.h"
#include "textfile/channels.h"
#include "textfile/text_store.h"

namespace almanac {
namespace {

/// The board's name from ALMANAC.CFG, read without changing anything.
std::string boardName(Host& host, const LocalDate& date) {
  SandboxHost sandbox(host, date);
  TextStore store;
  Channels channels(sandbox, store);
  try {
    return readConfiguration(channels).boardName;
  } catch (const Failure&) {
    channels.closeAllQuietly();
    return {};
  }
}

}  // namespace

int runHtml(Host& host, const LocalDate& date, const std::optional<std::string>& outputPath) {
  std::optional<std::string> page = previewColourPage(host, date);
  if (!page) return 1;
  std::string document = htmlPage(ScreenGrid::of(*page), boardName(host, date));
  if (!outputPath) {
    host.writeOutput(document);
    return 0;
  }
  TextStore store;
  Channels channels(host, store);
  try {
    channels.replaceWhole(*outputPath, document);
  } catch (const Failure& failure) {
    host.writeError("almanac: the page cannot be written to " + *outputPath + ": " +
                    std::string(failure.message()) + "\n");
    return 1;
  }
  return 0;
}

}  // namespace almanac
