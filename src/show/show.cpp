#include "show/show.h"

#include "config/configuration.h"
#include "config/entry_keys.h"
#include "config/today.h"
#include "host/failure.h"
#include "output/screen_files.h"
#include "select/entries.h"
#include "select/month_file.h"
#include "host/sandbox_host.h"
#include "textfile/cp437.h"
#include "textfile/system_date.h"

namespace almanac {
namespace {

/// The colour screen file of the day, made by the run's own steps 3, 6, 7,
/// 11, 12, 13 and 15 on the screen device.
void writeColourPage(Channels& channels, std::int16_t weekday) {
  Configuration config = readConfiguration(channels);
  TodaysDate today = readTodaysDate(channels.host());
  LineTable lines = loadMonthFile(channels, today.monthFileName);
  channels.openForWriting("SCRN:", kColourChannel);
  writeColourHeader(channels, config);
  EntryKeys keys = buildEntryKeys(today.dateText, weekday);
  scanEntries(lines, keys, [&](const ChosenEntry& entry) {
    writeColourEntry(channels, config, entry.category, entry.slot, entry.text);
  });
  writeColourTrailer(channels, config);
  channels.closeChannel(kColourChannel);
}

}  // namespace

int runShow(Host& host, const LocalDate& date) {
  SandboxHost preview(host, date);
  TextStore store;
  Channels channels(preview, store);
  try {
    writeColourPage(channels, static_cast<std::int16_t>(date.weekday));
  } catch (const Failure& failure) {
    channels.closeAllQuietly();
    host.writeError("almanac: a run on " + systemDateText(preview) + " stops with \"" +
                    std::string(failure.message()) + "\"\n");
    return 1;
  }
  host.writeOutput(host.localeIsUtf8() ? cp437ToUtf8(preview.screen()) : preview.screen());
  return 0;
}

}  // namespace almanac
