// almanac --json: the entries of a day's page for a web site or a bot, printed
// or put in place whole; nothing else is written and nothing is run.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/host.h"
#include "run/dry_run.h"

namespace almanac {

/// One JSON object: the day's "date" (YYYY-MM-DD), its "birthdays" and
/// "events" as lists and its "celebration" (null when there is none), each
/// entry the text the page prints, in UTF-8, in the order the page shows them.
std::string dayJson(const LocalDate& date, const std::vector<PageEntry>& entries);

/// Prints the entries of the page of `date`, or replaces the host file
/// `outputPath` with them whole, as runHtml does the page.
int runJson(Host& host, const LocalDate& date, const std::optional<std::string>& outputPath);

}  // namespace almanac
