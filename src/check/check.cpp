/*
 * Runs the checks in turn against one host and gathers their findings, printing nothing until the
 * last check is done. The configuration comes first because later checks take it; without one, the
 * outputs, the previous name and the earlier outputs are skipped, while the month files, needs and
 * board are still looked at. A dry run of today then feeds the room check, the summary and the
 * exit status.
 */
#include "check/check.h"

#include "check/board_check.h"
#include "check/configuration_check.h"
#include "run/dry_run.h"
#include "check/findings.h"
#include "check/month_file_check.h"
#include "check/output_check.h"
#include "check/previous_name_check.h"
#include "check/room_check.h"
#include "check/run_needs.h"
#include "check/summary.h"
#include "host/guard/root_boundary.h"
#include "textfile/visible_text.h"

namespace almanac {
namespace {

/// Started as root on another user's board, --check looks at it as that
/// user, whom a run by root works as too.
std::string boardUserPart() {
  std::optional<std::string> user = rootWorksAs();
  if (!user || *user == "root") return "";
  return "; checked for " + *user + ", the board's user, as whom root works on it";
}

}  // namespace

int runCheck(Host& host) {
  Findings findings;
  std::optional<Configuration> config = checkConfiguration(host, findings);
  if (config) checkOutputs(host, *config, findings);
  MonthFileReport todaysFile;
  int todaysMonth = host.today().month;
  for (int month = 1; month <= 12; ++month) {
    MonthFileReport report = checkMonthFile(host, config, month, findings);
    // Only today's report is kept, for the summary; the other months leave just their findings.
    if (month == todaysMonth) todaysFile = std::move(report);
  }
  if (config) {
    checkPreviousName(host, *config, findings);
    checkEarlierOutputs(host, *config, findings);
  }
  checkNeeds(host, config, findings);
  checkBoard(host, config, findings);
  DryRun todaysRun = dryRun(host, host.today());
  reportNoRoom(todaysRun, findings);
  for (const Finding& finding : findings.all()) host.writeOutput(visibleText(findingLine(finding)) + "\n");
  host.writeOutput(visibleText(checkSummary(host, config, findings, todaysFile, todaysRun) + boardUserPart()) + "\n");
  // A stop in the dry run gives 1 by itself, even when the findings are notes alone.
  return findings.anyHarmful() || todaysRun.stop ? 1 : 0;
}

}  // namespace almanac
