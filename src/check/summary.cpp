#include "check/summary.h"

#include "run/dry_run.h"
#include "check/text_checks.h"
#include "config/entry_keys.h"
#include "textfile/month_table.h"
#include "select/entries.h"
#include "textfile/system_date.h"

namespace almanac {
namespace {

std::string configurationPart(const std::optional<Configuration>& config, const Findings& findings) {
  if (!config) return "ALMANAC.CFG: not read";
  std::size_t count = findings.countFor("ALMANAC.CFG");
  return "ALMANAC.CFG: " + (count == 0 ? std::string("ok") : counted(count, "finding"));
}

std::string monthFilePart(const std::string& name, const MonthFileReport& file) {
  if (file.missing) return name + (file.notAFile.empty() ? ": missing" : ": not a regular file");
  if (!file.loaded) return name + ": a run cannot load it";
  return name + ": " + counted(file.lines.size(), "line") + ", " + groupedNumber(file.neverShown) + " never shown";
}

/// Today's page as the scan of a run makes it, the weekday the one the
/// weekday program gives.
std::string todayPart(const LocalDate& today, const MonthFileReport& file) {
  std::size_t birthdays = 0, events = 0;
  std::optional<std::string> celebration;
  EntryKeys keys = buildEntryKeys(today, static_cast<std::int16_t>(today.weekday));
  scanEntries(file.lines, keys, [&](const ChosenEntry& entry) {
    if (entry.category == Category::Birthday) ++birthdays;
    if (entry.category == Category::Event) ++events;
    if (entry.category == Category::Celebration) celebration = std::string(entry.text);
  });
  return counted(birthdays, "birthday") + ", " + counted(events, "event") + ", " +
         (celebration ? "celebration " + quotedText(*celebration) : "no celebration");
}

}  // namespace

std::string checkSummary(Host& host, const std::optional<Configuration>& config, const Findings& findings,
                         const MonthFileReport& todaysFile, const DryRun& todaysRun) {
  LocalDate today = host.today();
  std::string summary = configurationPart(config, findings) + "; " +
                        monthFilePart(monthFileOf(today.month), todaysFile) + "; today " +
                        monthDayText(today.month, today.day) + ": ";
  if (const std::optional<RunStop>& stop = todaysRun.stop)
    return summary + "a run stops with \"" + std::string(stop->failure.message()) + "\" at " + stepText(*stop) +
           (todaysRun.stopFile.empty() ? "" : " on " + todaysRun.stopFile);
  return summary + todayPart(today, todaysFile);
}

}  // namespace almanac
