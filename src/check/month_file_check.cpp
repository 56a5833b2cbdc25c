#include "check/month_file_check.h"

#include <vector>

#include "run/dry_run.h"
#include "check/file_bytes.h"
#include "check/fixes.h"
#include "check/key_hints.h"
#include "check/text_checks.h"
#include "config/entry_keys.h"
#include "config/today.h"
#include "textfile/month_table.h"
#include "host/failure.h"
#include "select/entries.h"
#include "select/month_file.h"
#include "textfile/page_layout.h"
#include "textfile/system_date.h"

namespace almanac {
namespace {

constexpr int kWeekdays = 7;

/// What the scans of every day of the month made of one line.
struct LineFate {
  std::optional<Category> category;  // the category of the day's key it has
  int day = 0;                       // that day
  bool chosen = false;
  bool onScreen = false;  // chosen into a slot with a screen row
  std::size_t widest = 0;
};

std::string where(const std::string& name, std::size_t position) { return name + ":" + std::to_string(position + 1); }

const char* categoryName(Category category) {
  switch (category) {
    case Category::Birthday: return "birthday";
    case Category::Event: return "event";
    case Category::Celebration: return "celebration";
  }
  return "";
}

/// Scans the lines with the keys of every day of the month and every weekday.
std::vector<LineFate> scanEveryDay(const LineTable& lines, int month) {
  std::vector<LineFate> fates(lines.size());
  for (int day = 1; day <= longestMonth(month); ++day) {
    for (std::int16_t weekday = 0; weekday < kWeekdays; ++weekday) {
      EntryKeys keys = buildEntryKeys({2000, month, day, 0}, weekday);
      for (std::size_t i = 0; i < lines.size(); ++i) {
        if (auto category = lineCategory(lines[i], keys)) fates[i].category = category, fates[i].day = day;
      }
      scanEntries(lines, keys, [&fates](const ChosenEntry& entry) {
        if (entry.position >= fates.size()) return;  // the empty position after the last line
        LineFate& fate = fates[entry.position];
        fate.chosen = true;
        if (!screenRow(entry.category, entry.slot)) return;
        fate.onScreen = true;
        fate.widest = std::max(fate.widest, screenColumns(entry.text));
      });
    }
  }
  return fates;
}

void reportLoadFailure(const std::string& name, const Failure& failure, const MonthFileReport& report,
                       Findings& findings) {
  if (failure.kind == FailureKind::FileNotFound) {
    findings.add({name, report.notAFile.empty() ? "missing" : report.notAFile + ", not a regular file",
                  "a run in its month stops with \"File not found\""});
    return;
  }
  findings.add({where(name, report.lines.size()),
                "a run loading the file stops at this line with \"" + std::string(failure.message()) + "\"", ""});
}

/// Whether a run on `day` with the first `count` lines as the month file
/// stops for want of text store.
bool runsOutOfStore(Host& host, const LocalDate& day, const std::string& name, const LineTable& lines,
                    std::size_t count, std::optional<RunStop>& stop) {
  std::string bytes;
  for (std::size_t i = 0; i < count; ++i) bytes.append(lines[i]).append("\r\n");
  stop = dryRun(host, day, StandIn{name, bytes}).stop;
  return stop && stop->failure.kind == FailureKind::OutOfStringSpace;
}

/// The first line with which a run on a day of the month runs out of text
/// store, while loading or in a later step. `lines` holds every line, or
/// those before the one the load stopped at.
void reportTextStore(Host& host, int month, const std::string& name, const LineTable& lines, bool whole,
                     Findings& findings) {
  LocalDate day = host.today();
  day.month = month, day.day = 1;
  const std::optional<RunStop> withTheFile = dryRun(host, day).stop;
  if (!withTheFile || withTheFile->failure.kind != FailureKind::OutOfStringSpace) return;
  std::optional<RunStop> stop;
  std::size_t fits = 0, fails = lines.size() + (whole ? 0 : 1);
  if (whole || runsOutOfStore(host, day, name, lines, lines.size(), stop)) {
    if (runsOutOfStore(host, day, name, lines, 0, stop)) return;  // not for this file's lines
    fails = lines.size();
    while (fails - fits > 1) {
      std::size_t middle = fits + (fails - fits) / 2;
      (runsOutOfStore(host, day, name, lines, middle, stop) ? fails : fits) = middle;
    }
    runsOutOfStore(host, day, name, lines, fails, stop);
  } else {
    stop = withTheFile;
  }
  findings.add({where(name, fails - 1),
                "with the lines up to this one held, a run stops with \"" + std::string(stop->failure.message()) +
                    "\" at " + stepText(*stop),
                ""});
}

/// What a run makes of the first line of the table that holds an LF.
std::string loneLineFeedEffect(const LineTable& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    if (line.find('\n') == std::string_view::npos) continue;
    std::size_t joined = 0;  // the LFs that start another line, not one that ends the last
    for (std::size_t at = 0; at + 1 < line.size(); ++at) joined += line[at] == '\n';
    if (joined > 0)
      return "a run reads " + counted(joined + 1, "line") + " from here on as one, shown whole or not at all by its "
             "first key";
    break;
  }
  return "a run that shows it copies the LF into today's pages, one more line feed on the callers' screens";
}

/// The file as it lies on the disk, for what the line reading hides, and
/// its host name, for the commands that mend it.
struct OnDisk {
  std::string bytes;
  std::string hostName;
};

void reportLineEnds(const std::string& name, const LineTable& lines, const OnDisk& file, Findings& findings) {
  const std::string& bytes = file.bytes;
  std::vector<std::size_t> lone;
  std::vector<FileLine> fileLinesRead = fileLines(bytes);
  for (std::size_t i = 0; i < fileLinesRead.size(); ++i)
    if (fileLinesRead[i].loneLineFeed) lone.push_back(i);
  if (!lone.empty()) {
    std::size_t more = lone.size() - 1;
    std::string what = "ends in LF alone, without CR" + (more ? ", and " + counted(more, "more line") : "");
    findings.add({where(name, lone[0]), what,
                  loneLineFeedEffect(lines) + "; fix: " + lineEndFix(file.hostName)});
    return;
  }
  std::size_t loneCr = loneCarriageReturns(bytes);
  if (loneCr > 0)
    findings.add({name, counted(loneCr, "line") + (loneCr == 1 ? " ends" : " end") + " in CR alone, without LF",
                  "a run reads them as lines all the same; the board's files use CR LF", false});
}

void reportCharacterSet(const std::string& name, const OnDisk& file, Findings& findings) {
  const std::string& bytes = file.bytes;
  if (bytes.starts_with("\xEF\xBB\xBF"))
    findings.add({where(name, 0), "begins with a byte-order mark (EF BB BF)",
                  "a run takes it as the first bytes of this line, whose key it then never finds; fix: " +
                      byteOrderMarkFix(file.hostName)});
  Utf8Lines utf8 = utf8LinesOf(bytes);
  if (utf8.lines.empty()) return;
  std::size_t first = utf8.lines[0] - 1;
  std::string_view line = fileLines(bytes)[first].text;
  std::size_t skipped = first == 0 && line.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  Utf8Sequence sequence = *utf8Reading(line.substr(skipped));
  std::size_t more = utf8.lines.size() - 1, at = skipped + sequence.at;
  findings.add({where(name, first),
                "UTF-8 text (" + hexBytes(line.substr(at, sequence.length)) + " at column " + std::to_string(at + 1) +
                    ")" + (more ? ", and " + counted(more, "more line") : ""),
                "a run copies the bytes, and the board's code page 437 screens show each as a character of its "
                "own (box pieces, accented letters); fix: " +
                    codePageFix(file.hostName, utf8.lines, !utf8.otherHighBytes)});
}

/// Why a line that no day chooses is not shown. `pageScriptOn` is unknown
/// when the configuration cannot be read.
std::optional<Finding> unshown(const std::string& name, std::size_t i, const LineFate& fate, int month,
                               std::optional<bool> pageScriptOn, std::string_view line) {
  const std::string never = "a run never shows this line";
  if (!fate.category) return Finding{where(name, i), keyHint(line, month), never};
  if (!fate.chosen)
    return Finding{where(name, i),
                   std::string(categoryName(*fate.category)) + " of " + monthDayText(month, fate.day) +
                       " after the slots of its day are taken by lines above it",
                   never};
  const std::string sixth = "event of " + monthDayText(month, fate.day) + " in the slot that has no screen row";
  if (!pageScriptOn)
    return Finding{where(name, i), sixth, "a run with the page script on (ALMANAC.CFG record 12) puts it there only",
                   false};
  if (*pageScriptOn) return Finding{where(name, i), sixth, "a run puts it in the page script only", false};
  return Finding{where(name, i), sixth, never};
}

void reportLines(const std::string& name, const LineTable& lines, int month, std::optional<bool> pageScriptOn,
                 Findings& findings, MonthFileReport& report) {
  std::vector<LineFate> fates = scanEveryDay(lines, month);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    const LineFate& fate = fates[i];
    if (!fate.onScreen) {
      std::optional<Finding> finding = unshown(name, i, fate, month, pageScriptOn, lines[i]);
      if (finding->harmful) ++report.neverShown;
      findings.add(*finding);
    } else if (fate.widest > kScreenColumns) {
      findings.add({where(name, i), "entry " + std::to_string(fate.widest) + " columns wide",
                    "a run writes it whole, and it wraps on the board's " + std::to_string(kScreenColumns) +
                        "-column screens into the row below; fix: shorten it by " +
                        counted(fate.widest - kScreenColumns, "column") + ", to " + std::to_string(kScreenColumns)});
    }
  }
}

}  // namespace

MonthFileReport checkMonthFile(Host& host, const std::optional<Configuration>& config, int month,
                               Findings& findings) {
  std::string name = monthFileOf(month);
  MonthFileReport report;
  TextStore store;
  Channels channels(host, store);
  try {
    if (config) readConfiguration(channels);  // its texts share the store with the lines, as in a run
    loadMonthFile(channels, name, report.lines);
    report.loaded = true;
  } catch (const Failure& failure) {
    channels.closeAllQuietly();
    report.missing = failure.kind == FailureKind::FileNotFound;
    // A device at the name is read as no file at all.
    if (report.missing) report.notAFile = host.lookAt(channels.dosPath(name)).notAFile;
    if (failure.kind != FailureKind::OutOfStringSpace) reportLoadFailure(name, failure, report, findings);
    if (report.missing) return report;
  }
  reportTextStore(host, month, name, report.lines, report.loaded, findings);
  const OnDisk file{fileBytes(host, name), hostNameOf(host, name)};
  reportLineEnds(name, report.lines, file, findings);
  reportCharacterSet(name, file, findings);
  std::optional<bool> pageScriptOn;
  if (config) pageScriptOn = config->pageScriptOn();
  reportLines(name, report.lines, month, pageScriptOn, findings, report);
  return report;
}

}  // namespace almanac
