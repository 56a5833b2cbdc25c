#include "almanac-import/import.h"

#include <algorithm>

#include "almanac-import/cp437.h"
#include "almanac-import/host_files.h"
#include "almanac-import/month_lines.h"
#include "textfile/month_table.h"

namespace almanac::importer {
namespace {

constexpr const char* kProgram = "almanac-import: ";

std::vector<NamedFile> monthFiles(const std::vector<ImportedEntry>& entries) {
  std::vector<NamedFile> files;
  for (int month = 1; month <= 12; ++month)
    files.push_back({monthFileOf(month), monthFileBytes(entries, month)});
  return files;
}

/// The first month file that is there already.
std::optional<std::string> existingMonthFile(const OutputDirectory& directory) {
  for (int month = 1; month <= 12; ++month)
    if (std::optional<std::string> path = directory.existingFile(monthFileOf(month))) return path;
  return std::nullopt;
}

int writtenOf(const Imported& imported, Category category) {
  return static_cast<int>(
      std::count_if(imported.entries.begin(), imported.entries.end(),
                    [category](const ImportedEntry& entry) { return entry.category == category; }));
}

int stopWith(std::ostream& errors, const std::vector<std::string>& problems) {
  for (const std::string& problem : problems) errors << kProgram << problem << '\n';
  return 1;
}

}  // namespace

Imported importCalendars(const std::vector<InputFile>& inputs, const FileSource& source,
                         const std::string& library) {
  Imported imported;
  for (const InputFile& input : inputs) {
    CalendarRead read = readCalendar(input.path, source, library);
    for (const DatedText& entry : read.entries)
      imported.entries.push_back(ImportedEntry{input.category, entry.date, toCp437(entry.text)});
    imported.skipped += read.skipped;
    imported.problems.insert(imported.problems.end(), read.problems.begin(), read.problems.end());
  }
  return imported;
}

std::string summaryOf(const Imported& imported) {
  return "birthdays written:    " + std::to_string(writtenOf(imported, Category::Birthday)) + "\n" +
         "events written:       " + std::to_string(writtenOf(imported, Category::Event)) + "\n" +
         "celebrations written: " + std::to_string(writtenOf(imported, Category::Celebration)) + "\n" +
         "entries skipped:      " + std::to_string(imported.skipped) +
         " (no fixed day of the year, or no text)\n";
}

int runImport(const ImportOptions& options, std::ostream& out, std::ostream& errors,
              const std::string& library) {
  OutputDirectory directory(options.outputDirectory);
  if (std::optional<std::string> existing = existingMonthFile(directory); existing && !options.force)
    return stopWith(errors, {*existing + " is there already; --force replaces it"});
  Imported imported = importCalendars(options.inputs, readHostFile, library);
  if (!imported.problems.empty()) return stopWith(errors, imported.problems);
  if (std::optional<std::string> problem = directory.replaceFiles(monthFiles(imported.entries)))
    return stopWith(errors, {*problem});
  out << summaryOf(imported);
  return 0;
}

}  // namespace almanac::importer
