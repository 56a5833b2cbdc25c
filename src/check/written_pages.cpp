#include "check/written_pages.h"

#include <optional>
#include <string>

#include "check/file_bytes.h"
#include "check/findings.h"
#include "check/fixes.h"
#include "check/text_checks.h"
#include "config/configuration.h"
#include "config/dated_name.h"
#include "config/entry_keys.h"
#include "config/today.h"
#include "select/entries.h"
#include "select/month_file.h"
#include "textfile/month_table.h"
#include "textfile/page_layout.h"
#include "textfile/visible_text.h"

namespace almanac {
namespace {


std::string weekdayText(int weekday) {
  static const char* const kNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  std::string number = std::to_string(weekday);
  return weekday >= 0 && weekday < 7 ? number + " (" + kNames[weekday] + ")" : number;
}

/// The weekday a run took from WEEKDAY.DAT, none when it could not read it.
std::optional<int> weekdayRead(Host& host) {
  TextStore store;
  Channels channels(host, store);
  try {
    return readWeekday(channels);
  } catch (const Failure&) {
    channels.closeAllQuietly();
    return std::nullopt;
  }
}

/// WEEKDAY.DAT holding another day than today: the weekday program did not
/// run, or left it as it was.
void reportWeekday(Host& host, int weekday, Findings& findings) {
  int today = host.today().weekday;
  if (weekday == today) return;
  bool found = host.lookUpProgram(kWeekdayCommand) != ProgramLookup::NotFound;
  std::string cause = found ? std::string("the weekday program ") + kWeekdayCommand + " ran and left it so"
                            : std::string("the weekday program ") + kWeekdayCommand + " is not here or on PATH";
  std::string fix = found ? "run weekday in this directory as the board's user and mend what it says"
                          : "put almanac's weekday program back on the PATH a run has (apt-get install --reinstall "
                            "almanac, or cmake --install)";
  findings.add({kWeekdayFile, "holds " + weekdayText(weekday) + ", today is " + weekdayText(today) + ": " + cause,
                "today's page has the weekday celebration of the day it names; fix: " + fix});
}

std::string entryWhere(const std::string& monthFile, const ChosenEntry& entry) {
  return monthFile + ":" + std::to_string(entry.position + 1);
}

/// Today's entries, chosen with the weekday the run took, that the board's
/// code page 437 screens show wrongly.
void reportEntries(Host& host, int weekday, Findings& findings) {
  std::string monthFile = readTodaysDate(host).monthFileName;
  TextStore store;
  Channels channels(host, store);
  LineTable lines;
  try {
    readConfiguration(channels);  // the texts share the store with the lines, as in a run
    loadMonthFile(channels, monthFile, lines);
  } catch (const Failure&) {
    channels.closeAllQuietly();
    return;
  }
  EntryKeys keys = buildEntryKeys(host.today(), static_cast<std::int16_t>(weekday));
  scanEntries(lines, keys, [&](const ChosenEntry& entry) {
    if (std::optional<Utf8Sequence> sequence = utf8Reading(entry.text)) {
      findings.add({entryWhere(monthFile, entry),
                    "today's entry " + quotedText(entry.text) + " is UTF-8 text (" +
                        hexBytes(entry.text.substr(sequence->at, sequence->length)) + " at column " +
                        std::to_string(sequence->at + 1) + ")",
                    "the callers' code page 437 screens show each of its bytes as a character of its own; fix: " +
                        codePageFix(hostNameOf(host, monthFile), {entry.position + 1}, false)});
    }
    std::size_t columns = screenColumns(entry.text);
    if (screenRow(entry.category, entry.slot) && columns > kScreenColumns) {
      findings.add({entryWhere(monthFile, entry),
                    "today's entry " + quotedText(entry.text) + " is " + std::to_string(columns) + " columns wide",
                    "it runs past the " + std::to_string(kScreenColumns) + "-column screen into the next slot; fix: "
                    "shorten it to " + std::to_string(kScreenColumns) + " columns"});
    }
  });
}

/// The page script's picture, which the page compiler draws beside it.
void reportPicture(Host& host, const Configuration& config, Findings& findings) {
  std::string base = config.outputDirectory + todaysBaseName(config, host.today());  // what the compiler is given
  TextStore store;
  Channels channels(host, store);
  DosPath picture;
  try {
    DosPath script = channels.dosPath(base + ".TFX");
    if (script.device != Device::None || !host.lookAt(script).exists) return;  // nothing to draw from
    picture = channels.dosPath(base + ".SVG");
  } catch (const Failure&) {
    return;
  }
  HostPlace place = host.lookAt(picture);
  if (place.exists) return;
  std::string compiler = config.compilerDirectory + "FXCOMP";
  bool found = host.lookUpProgram(compiler) != ProgramLookup::NotFound;
  std::string cause = found ? "the page compiler " + compiler + " drew none"
                            : "the page compiler " + compiler + " is not there or on PATH";
  std::string fix = found ? "mend what it says, then run " + compiler + " " + base + " as the board's user"
                          : "put almanac's fxcomp back on the PATH a run has (apt-get install --reinstall almanac, "
                            "or cmake --install), or switch the page script off (ALMANAC.CFG record 12)";
  findings.add({base + ".SVG (on this host " + place.hostPath + ")", "missing: " + cause, "the board has no picture of today's page; fix: " + fix});
}

}  // namespace

int runPagesCheck(Host& host) {
  Findings findings;
  std::optional<Configuration> config;
  {
    TextStore store;
    Channels channels(host, store);
    try {
      config = readConfiguration(channels);
    } catch (const Failure&) {
      channels.closeAllQuietly();
    }
  }
  std::optional<int> weekday = weekdayRead(host);
  if (weekday) reportWeekday(host, *weekday, findings);
  if (config && weekday) reportEntries(host, *weekday, findings);
  if (config && config->pageScriptOn()) reportPicture(host, *config, findings);
  for (const Finding& finding : findings.all()) host.writeOutput(visibleText(findingLine(finding)) + "\n");
  return findings.all().empty() ? 0 : 1;
}

}  // namespace almanac
