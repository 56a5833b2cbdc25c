/*
 * Turns a dry run of a day into its page and entries, or into an error line and no value.
 * previewDay does that work, previewColourPage keeps only the page, and runShow prints it.
 */
#include "show/show.h"

#include "run/dry_run.h"
#include "show/terminal_page.h"
#include "textfile/cp437.h"
#include "textfile/system_date.h"

namespace almanac {

std::optional<PreviewedDay> previewDay(Host& host, const LocalDate& date) {
  DryRun run = dryRun(host, date);
  if (const std::optional<RunStop>& stop = run.stop) {
    host.writeError("almanac: a run on " + dateTextOf(date) + " stops with \"" + std::string(stop->failure.message()) +
                    "\" at " + stepText(*stop) + "\n");
    return std::nullopt;
  }
  return PreviewedDay{std::move(run.colourPage), std::move(run.entries)};
}

std::optional<std::string> previewColourPage(Host& host, const LocalDate& date) {
  std::optional<PreviewedDay> day = previewDay(host, date);
  if (!day) return std::nullopt;
  return std::move(day->colourPage);
}

int runShow(Host& host, const LocalDate& date) {
  std::optional<std::string> page = previewColourPage(host, date);
  if (!page) return 1;
  std::string shown = terminalPage(*page);
  // The page is filtered before it is converted, since terminalPage judges single bytes of code
  // page 437.
  host.writeOutput(host.localeIsUtf8() ? cp437ToUtf8(shown) : shown);
  return 0;
}

}  // namespace almanac
