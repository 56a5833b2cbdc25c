#include "show/html.h"

#include "config/configuration.h"
#include "host/failure.h"
#include "host/locale_language.h"
#include "host/sandbox_host.h"
#include "show/html_page.h"
#include "show/output_file.h"
#include "show/screen_grid.h"
#include "show/show.h"
#include "textfile/channels.h"
#include "textfile/text_store.h"

namespace almanac {
namespace {

/// The language of the board's texts: that of the locale, as the importer
/// chooses the calendar files of the operator's language by it.
std::string boardLanguage() {
  std::string language = languageOfLocale(environmentLocale());
  return language == "en" ? "" : language;
}

/// The page's words from ALMANAC.CFG, read without changing anything.
PageWords wordsOf(Host& host, const LocalDate& date, std::vector<PageEntry> entries) {
  PageWords words{date, "", std::move(entries), "", boardLanguage()};
  SandboxHost sandbox(host, date);
  TextStore store;
  Channels channels(sandbox, store);
  try {
    Configuration config = readConfiguration(channels);
    words.boardName = config.boardName;
    words.closingText = config.closingText;
  } catch (const Failure&) {
    channels.closeAllQuietly();
  }
  return words;
}

}  // namespace

int runHtml(Host& host, const LocalDate& date, const std::optional<std::string>& outputPath) {
  std::optional<PreviewedDay> day = previewDay(host, date);
  if (!day) return 1;
  std::string document = htmlPage(ScreenGrid::of(day->colourPage), wordsOf(host, date, std::move(day->entries)));
  return printOrPublish(host, "the page", document, outputPath);
}

}  // namespace almanac
