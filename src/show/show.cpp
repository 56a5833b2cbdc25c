#include "show/show.h"

#include "run/dry_run.h"
#include "textfile/cp437.h"
#include "textfile/system_date.h"

namespace almanac {

std::variant<std::string, RunStop> previewColourPage(Host& host, const LocalDate& date) {
  DryRun run = dryRun(host, date);
  if (run.stop) return *run.stop;
  return std::move(run.colourPage);
}

void reportRunStop(Host& host, const LocalDate& date, const RunStop& stop) {
  host.writeError("almanac: a run on " + dateTextOf(date) + " stops with \"" + std::string(stop.failure.message()) +
                  "\" at " + stepText(stop) + "\n");
}

int runShow(Host& host, const LocalDate& date) {
  std::variant<std::string, RunStop> page = previewColourPage(host, date);
  if (const RunStop* stop = std::get_if<RunStop>(&page)) {
    reportRunStop(host, date, *stop);
    return 1;
  }
  const std::string& bytes = std::get<std::string>(page);
  host.writeOutput(host.localeIsUtf8() ? cp437ToUtf8(bytes) : bytes);
  return 0;
}

}  // namespace almanac
