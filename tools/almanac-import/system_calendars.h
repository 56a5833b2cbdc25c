// The system's calendar files, ranked for a board: the files of the
// operator's language first, then the national holidays, the Christian
// feasts and the holidays of the world.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "almanac-import/options.h"
#include "host/locale_language.h"

namespace almanac::importer {

/// Whether a regular file is at a host path.
using FileExists = std::function<bool(const std::string& path)>;

bool regularFileExists(const std::string& path);

struct SystemCalendars {
  std::vector<InputFile> inputs;  // ranked, the first first
  std::string problem;            // empty when the files were found
};

/// The calendar files of `directory` for a board of `locale` ("de_DE.UTF-8";
/// empty or English for none of another language): birthdays from
/// calendar.birthday, events from calendar.history, celebrations from the
/// language's directory when the system has one, then calendar.usholiday
/// and the federal holidays it lacks, calendar.christian and
/// calendar.holiday. A language directory that
/// matches the country and the language comes first, else one of the
/// language alone. With `given`, a locale of a language other than English
/// that no directory has is a problem.
SystemCalendars systemCalendars(const std::string& directory, const std::string& locale, bool given,
                                const FileExists& exists = regularFileExists);

}  // namespace almanac::importer
