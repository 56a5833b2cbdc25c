#include "run/run.h"

#include "config/configuration.h"
#include "config/dated_name.h"
#include "config/entry_keys.h"
#include "config/output_paths.h"
#include "config/today.h"
#include "output/page_script.h"
#include "output/screen_files.h"
#include "textfile/channels.h"
#include "run/console.h"
#include "run/fatal.h"
#include "run/start_screen.h"
#include "select/entries.h"
#include "select/month_file.h"

namespace almanac {
namespace {

class Run {
 public:
  explicit Run(Host& host) : host_(host), channels_(host, store_), console_(host) {}

  int perform() {
    try {
      steps();
      return endRun(channels_);
    } catch (const Failure& failure) {
      return stopWithFailure(channels_, failure, step_);
    }
  }

 private:
  void at(int step) { step_ = step; }

  void steps() {
    at(1), clearScreen(console_);
    at(2), runWeekdayCommand(host_);
    at(3), config_ = readConfiguration(channels_);
    at(4), showStartScreen(console_);
    at(5), weekdayNumber_ = readWeekday(channels_);
    at(6), today_ = readTodaysDate(host_);
    at(7), lines_ = loadMonthFile(channels_, today_.monthFileName);
    at(8), applyDatedName(channels_, config_);
    at(9), openOutputs();
    at(10), writeHeaders();
    at(12), keys_ = buildEntryKeys(today_.dateText, weekdayNumber_);
    at(13), scanEntries(lines_, keys_, [this](const ChosenEntry& entry) { writeEntry(entry); });
    at(14), writeTrailers();
    at(16), closeOutputs();
    at(17), compile();
    at(18);
  }

  void openOutputs() {
    paths_ = makeOutputPaths(config_);
    checkOutputsDistinct(channels_, paths_);
    if (config_.pageScriptOn()) openPageScript(channels_, paths_.pageScriptPath);
    openScreenFiles(channels_, paths_.colourScreenPath, paths_.plainScreenPath);
  }

  void writeHeaders() {
    if (config_.pageScriptOn()) writePageHeader(channels_, config_);
    at(11);
    writeColourHeader(channels_, config_);
    writePlainHeader(channels_);
  }

  void writeEntry(const ChosenEntry& entry) {
    writePageEntry(channels_, config_, entry.category, entry.y, entry.text);
    writeColourEntry(channels_, config_, entry.category, entry.slot, entry.text);
    writePlainEntry(channels_, entry.category, entry.slot, entry.text);
  }

  void writeTrailers() {
    if (config_.pageScriptOn()) writePageTrailer(channels_, config_);
    at(15);
    writeColourTrailer(channels_, config_);
    writePlainTrailer(channels_, config_);
  }

  void closeOutputs() {
    if (config_.pageScriptOn()) closePageScript(channels_);
    closeScreenFiles(channels_);
  }

  void compile() {
    if (config_.pageScriptOn()) runPageCompiler(host_, config_);
  }

  Host& host_;
  TextStore store_;
  Channels channels_;
  Console console_;
  int step_ = 0;

  Configuration config_;
  std::int16_t weekdayNumber_ = 0;
  TodaysDate today_;
  LineTable lines_;
  OutputPaths paths_;
  EntryKeys keys_;
};

}  // namespace

int runAlmanac(Host& host) { return Run(host).perform(); }

}  // namespace almanac
