/*
 * Turns calendar files into twelve month files. importCalendars() reads each input, makes entries
 * of its dated texts, checks the number of lines a day has and sets aside what no run would show;
 * fitToWidth() then works on the entries that remain. runImport() ties this to the host: it looks
 * for problems in the inputs and results first, and only then changes the output directory.
 * Entries, skipped lines and problems gather in one Imported, and any problem ends the import with
 * status 1.
 */
#include "almanac-import/import.h"

#include <cstdio>
#include <map>

#include "almanac-import/host_files.h"
#include "almanac-import/kept_lines.h"
#include "almanac-import/month_lines.h"
#include "almanac-import/report.h"
#include "almanac-import/run_limits.h"
#include "almanac-import/system_calendars.h"
#include "textfile/month_table.h"
#include "textfile/visible_text.h"

namespace almanac::importer {
namespace {

constexpr const char* kProgram = "almanac-import: ";

/// The month-file lines of one dated text: one for a fixed day, one for each
/// day that a weekday date can fall on.
void place(const DatedText& dated, Category category, Imported& imported) {
  const CalendarDate& date = dated.date;
  if (date.weekday && category != Category::Celebration) {
    imported.skipped.push_back({dated.place, dated.text, SkipReason::WeekdayEntry});
    return;
  }
  // Counted on the UTF-8 text, once for the dated line however many days it is placed on.
  if (Cp437Changes changes = cp437Changes(dated.text); changes.any()) imported.changed.push_back({dated.place, changes});
  std::string text = toCp437(dated.text);
  // A date from day 8 to day 14 with a weekday gives seven entries, each with that weekday, of
  // which one applies in a given year.
  for (int day = date.firstDay; day <= date.lastDay; ++day)
    imported.entries.push_back(ImportedEntry{category, {date.month, day}, date.weekday, text, dated.place});
  // Counts dated lines, not the entries made from them.
  if (date.weekday) ++imported.floatingPlaced;
}

/// Names the line that gives a day more than kMostLinesADay lines.
void refuseCrowdedDays(Imported& imported) {
  std::map<std::pair<int, int>, std::size_t> lines;
  for (const ImportedEntry& entry : imported.entries) {
    // The line is counted before the comparison, so a day may have exactly kMostLinesADay lines
    // and the next one is named. Only the first such line is reported.
    if (++lines[{entry.date.month, entry.date.day}] <= kMostLinesADay) continue;
    char day[8];
    // The remainders keep each number to two digits, so the text fits the buffer whatever the date
    // holds.
    std::snprintf(day, sizeof day, "%02d/%02d", entry.date.month % 100, entry.date.day % 100);
    imported.problems.push_back(entry.place.text() + ": more than " + std::to_string(kMostLinesADay) + " lines for " +
                                day + ", the most a day may have");
    return;
  }
}

/// Moves every line that a run never reaches from `imported.entries` to
/// `imported.leftOut`.
void leaveOutUnshown(Imported& imported) {
  std::vector<bool> shown(imported.entries.size(), true);
  for (int month = 1; month <= 12; ++month) {
    DaySlots slots;
    int day = 0;
    for (const ImportedEntry* entry : monthEntries(imported.entries, month)) {
      // Day 0 matches no entry, so the first one starts with fresh slots. This needs the entries
      // of a day to stand together in monthEntries().
      if (entry->date.day != day) slots = DaySlots{}, day = entry->date.day;
      if (std::optional<Crowding> why = slots.take(*entry)) {
        // The pointer's distance from the start of the vector is its index, so `entries` must not
        // be changed until all twelve months are done; hence the flags here and the removal
        // afterwards.
        shown[static_cast<std::size_t>(entry - imported.entries.data())] = false;
        imported.leftOut.push_back({*entry, *why});
      }
    }
  }
  std::vector<ImportedEntry> kept;
  for (std::size_t i = 0; i < shown.size(); ++i)
    if (shown[i]) kept.push_back(std::move(imported.entries[i]));
  imported.entries = std::move(kept);
}

/// A source that has the carried calendar of `input` under its name alone.
FileSource carriedSource(const InputFile& input) {
  return [input](const std::string& path, std::optional<unsigned>) -> std::variant<WholeFile, ReadRefusal> {
    // An include inside a carried calendar asks for another path and is refused here, so it never
    // reaches the host's files.
    if (path != input.path) return ReadRefusal{true, "no such file or directory"};
    return WholeFile{std::string(input.carried), {}};
  };
}

template <typename Item>
void append(std::vector<Item>& to, const std::vector<Item>& from) {
  to.insert(to.end(), from.begin(), from.end());
}

/// The first month file that is there already.
std::optional<std::string> existingMonthFile(const OutputDirectory& directory) {
  for (int month = 1; month <= 12; ++month)
    if (std::optional<std::string> path = directory.existingFile(monthFileOf(month))) return path;
  return std::nullopt;
}

int stopWith(std::ostream& errors, const std::vector<std::string>& problems) {
  for (const std::string& problem : problems) errors << kProgram << visibleText(problem) << '\n';
  return 1;
}

/// The twelve month files, or why a run would not load one of them.
std::vector<NamedFile> monthFiles(const Imported& imported, std::vector<std::string>& problems) {
  std::vector<NamedFile> files;
  for (int month = 1; month <= 12; ++month) {
    std::vector<const ImportedEntry*> entries = monthEntries(imported.entries, month);
    // Problems of all twelve months are gathered, so that one attempt reports them together.
    append(problems, runLimitProblems(monthFileOf(month), entries));
    files.push_back({monthFileOf(month), monthFileBytes(entries)});
  }
  return files;
}

/// The inputs in their ranks, the system's calendar files among them.
std::vector<InputFile> rankedInputs(const ImportOptions& options, std::vector<std::string>& problems) {
  std::vector<InputFile> inputs = options.inputs;
  if (!options.systemCalendarsAt) return inputs;
  bool given = !options.language.empty();
  SystemCalendars system =
      systemCalendars(options.calendarDirectory, given ? options.language : environmentLocale(), given);
  if (!system.problem.empty()) problems.push_back(system.problem);
  // The position counts among the given inputs: with A and B given and position 1, the order
  // becomes A, the system's files, B. It must not exceed the number of inputs.
  inputs.insert(inputs.begin() + static_cast<std::ptrdiff_t>(*options.systemCalendarsAt), system.inputs.begin(),
                system.inputs.end());
  return inputs;
}

}  // namespace

Imported importCalendars(const std::vector<InputFile>& inputs, const FileSource& source,
                         const std::string& library) {
  Imported imported;
  for (const InputFile& input : inputs) {
    // An input with carried text is read from memory, any other through the caller's source.
    CalendarRead read = readCalendar(input.path, input.carried.empty() ? source : carriedSource(input), library);
    for (const DatedText& dated : read.entries) place(dated, input.category, imported);
    imported.linesRead += read.linesRead;
    append(imported.skipped, read.skipped);
    append(imported.handled, read.handled);
    append(imported.problems, read.problems);
  }
  // Comes before leaveOutUnshown(), so the limit also counts lines that would be left out as never
  // shown.
  refuseCrowdedDays(imported);
  leaveOutUnshown(imported);
  return imported;
}

void fitToWidth(Imported& imported, std::size_t width, bool trim) {
  for (ImportedEntry& entry : imported.entries) {
    std::size_t shown = shownWidth(entry);
    if (shown <= width) continue;
    // Entries made from one dated line stand next to each other, and leaving some out keeps their
    // order, so comparing with the last noted place is enough to note a line once. Each of its
    // entries is still trimmed.
    bool noted = !imported.wide.empty() && imported.wide.back().place.text() == entry.place.text();
    if (!noted) imported.wide.push_back({entry.place, shown});
    if (trim) trimToWidth(entry, width);
  }
}

int runImport(const ImportOptions& options, std::ostream& out, std::ostream& errors) {
  OutputDirectory directory(options.outputDirectory);
  // Checked before any calendar is read, so without --force an occupied directory stops the import
  // at once.
  if (std::optional<std::string> existing = existingMonthFile(directory); existing && !options.force)
    return stopWith(errors, {*existing + " is there already; --force replaces it"});
  std::vector<std::string> problems;
  std::vector<InputFile> inputs = rankedInputs(options, problems);
  if (!problems.empty()) return stopWith(errors, problems);
  Imported imported = importCalendars(inputs, readCalendarFile, options.calendarDirectory);
  if (!imported.problems.empty()) return stopWith(errors, imported.problems);
  // Comes before monthFiles(), so that the limits are checked on, and the files made from, the
  // trimmed texts.
  fitToWidth(imported, options.width, options.trim);
  std::vector<NamedFile> files = monthFiles(imported, problems);
  if (!problems.empty()) return stopWith(errors, problems);
  // The first change to the directory: an import refused for its inputs or limits has returned by
  // now and left it alone.
  for (const std::string& left : directory.removeLeftTemporaries())
    errors << kProgram << "removed " << visibleText(left) << ", left by an import that was killed\n";
  std::vector<KeptFile> kept;
  if (std::optional<std::string> problem = directory.replaceFiles(files, kept)) return stopWith(errors, {*problem});
  // Written only after the files are in place, so a failed import prints no listing or summary.
  out << visibleLines(listingOf(imported, options) + keptListing(kept, files) + summaryOf(imported, options));
  return 0;
}

}  // namespace almanac::importer
