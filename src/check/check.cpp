#include "check/check.h"

#include <optional>

#include "check/month_file_check.h"
#include "check/run_needs.h"
#include "config/configuration.h"
#include "config/dated_name.h"
#include "textfile/month_table.h"
#include "textfile/texts.h"
#include "host/failure.h"

namespace almanac {
namespace {

class Report {
 public:
  explicit Report(Host& host) : host_(host) {}
  void line(const std::string& text) {
    host_.writeOutput(text + "\n");
    found_ = true;
  }
  bool found() const { return found_; }

 private:
  Host& host_;
  bool found_ = false;
};

std::string quoted(std::string_view message) { return "\"" + std::string(message) + "\""; }

std::optional<Configuration> checkConfiguration(Host& host, Report& report) {
  TextStore store;
  Channels channels(host, store);
  try {
    return readConfiguration(channels);
  } catch (const Failure& failure) {
    if (failure.kind != FailureKind::FileNotFound)
      report.line("ALMANAC.CFG: a run stops reading it with " + quoted(failure.message()));
    return std::nullopt;
  }
}

void checkMonthFile(Host& host, int month, Report& report) {
  std::string name = monthFileOf(month);
  TextStore store;
  Channels channels(host, store);
  LineTable lines;
  try {
    lines = loadMonthFile(channels, name);
  } catch (const Failure& failure) {
    if (failure.kind == FailureKind::FileNotFound)
      report.line(name + ": missing; a run in its month stops with \"File not found\"");
    else
      report.line(name + ": a run stops loading it with " + quoted(failure.message()));
    return;
  }
  for (const LineFinding& finding : checkMonthLines(lines, month))
    report.line(name + ":" + std::to_string(finding.lineNumber) + ": " + finding.fault);
}

/// What a dated run makes of the name in YESTER.DAT; a missing file is one
/// of the run's needs.
void checkPreviousName(Host& host, const std::optional<Configuration>& config, Report& report) {
  if (!config || !textsEqual(config->baseName, "Today")) return;
  TextStore store;
  Channels channels(host, store);
  std::string previous;
  try {
    previous = readPreviousName(channels);
  } catch (const Failure& failure) {
    if (failure.kind != FailureKind::FileNotFound)
      report.line("YESTER.DAT: a dated run stops reading it with " + quoted(failure.message()));
    return;
  }
  std::string holds = "YESTER.DAT holds " + quoted(previous.substr(0, 40)) + ": ";
  if (!isPlainPreviousName(previous)) {
    report.line(holds + "a dated run deletes none of the previous day's files");
    return;
  }
  try {
    channels.dosPath(previousNameFile(*config, previous));
  } catch (const Failure& failure) {
    report.line(holds + "a dated run stops with " + quoted(failure.message()) + " on the previous day's files");
  }
}

void checkNeeds(Host& host, const std::optional<Configuration>& config, Report& report) {
  TextStore store;
  Channels channels(host, store);
  for (const MissingNeed& need : missingNeeds(channels, config))
    report.line("a run needs the " + need.what + " " + need.dosPath + " (on this host " + need.hostPath +
                "): " + need.problem);
}

}  // namespace

int runCheck(Host& host) {
  Report report(host);
  std::optional<Configuration> config = checkConfiguration(host, report);
  for (int month = 1; month <= 12; ++month) checkMonthFile(host, month, report);
  checkPreviousName(host, config, report);
  checkNeeds(host, config, report);
  return report.found() ? 1 : 0;
}

}  // namespace almanac
