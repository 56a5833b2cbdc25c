/*
 * Asks the host about the board directory and turns each trouble into a finding. checkBoard runs
 * its probes one after another, and they share only the host and the Findings they append to. A
 * file that cannot be replaced is worded together with what stays in its place, because the
 * program that should write it leaves the old content standing. For the weekday file
 * staleWeekdayEffect finds those words by reading it with readWeekday and comparing the result
 * with today.
 */
#include "check/board_check.h"

#include "check/refused_files.h"
#include "config/dated_name.h"
#include "config/today.h"
#include "host/failure.h"
#include "textfile/texts.h"

namespace almanac {
namespace {

void reportLock(Host& host, Findings& findings) {
  if (host.canLockWorkingDirectory()) return;
  TextStore store;
  Channels channels(host, store);
  std::string here = host.lookAt(channels.dosPath("X")).hostPath;
  here.pop_back();  // the "X" that made it a path of a file in it
  findings.add({"the board directory " + here,
                "the lock that keeps a second run out cannot be taken there (a file system without locks, or a "
                "directory the running user cannot read)",
                "runs started at once are not kept apart, and write the same pages together", false});
}

void reportWeekdayFile(Host& host, Findings& findings) {
  if (host.lookUpProgram(kWeekdayCommand) == ProgramLookup::NotFound) return;  // among a run's needs
  if (std::optional<RefusedFile> file = refusedFile(host, kWeekdayFile, WriteWay::Replace))
    reportRefusedFile(*file, "the weekday program's file",
                      "the weekday program leaves it as it is; " + staleWeekdayEffect(host), findings);
}

/// What programs killed while they replaced a file left in the board
/// directory and the output directory: removed.
void removeLeftTemporaries(Host& host, const std::optional<Configuration>& config, Findings& findings) {
  // The empty name stands for the board directory itself, so that one is cleaned even when no
  // configuration could be read.
  std::vector<std::string> directories{""};
  if (config) directories.push_back(config->outputDirectory);
  for (const std::string& directory : directories) {
    // The "X" only makes a file path out of the directory, as the host is given a path beside
    // which to look. A directory that forms no valid name is passed over without a finding.
    Result<DosPath> beside = tryFileNameForm(joinTexts(directory, "X"), host.currentDirectoryNames());
    if (!beside.ok()) continue;
    for (const std::string& left : host.removeLeftTemporaries(beside.value()))
      findings.add({left, "a temporary file left by a program that was killed while it replaced a file",
                    "removed now; a run never reads it", false});
  }
}

void reportPicture(Host& host, const Configuration& config, Findings& findings) {
  // With the page script off or no compiler to be found, no new picture is due, so a file that
  // refuses replacement does not matter.
  if (!config.pageScriptOn()) return;
  if (host.lookUpProgram(config.compilerDirectory + "FXCOMP") == ProgramLookup::NotFound) return;
  std::string base = joinTexts(config.outputDirectory, todaysBaseName(config, host.today()));
  std::optional<RefusedFile> file = refusedFileItself(host, joinTexts(base, ".SVG"), WriteWay::Replace);
  if (!file) return;
  reportRefusedFile(*file, "the page compiler's picture",
                    "the page compiler leaves it as it is, the picture of an earlier page, not today's", findings);
}

}  // namespace

std::string staleWeekdayEffect(Host& host) {
  TextStore store;
  Channels channels(host, store);
  int weekday;
  try {
    weekday = readWeekday(channels);
  } catch (const Failure& failure) {
    // The failure may have come while the file was open, so the channels are closed before the
    // message is built.
    channels.closeAllQuietly();
    return "a run stops reading it with \"" + std::string(failure.message()) + "\"";
  }
  int today = host.today().weekday;
  // A match holds for today only. With 3 in the file and weekday 3 today the run is right, but
  // tomorrow it still reads 3 where 4 is due, so this case gets its own words.
  if (weekday == today)
    return "a run takes the weekday it holds, " + std::to_string(weekday) + ", today's, and the same on every later "
           "day";
  return "a run takes weekday " + std::to_string(weekday) + ", not today's " + std::to_string(today) +
         ", and chooses the weekday celebrations of another day";
}

void checkBoard(Host& host, const std::optional<Configuration>& config, Findings& findings) {
  reportLock(host, findings);
  removeLeftTemporaries(host, config, findings);
  reportWeekdayFile(host, findings);
  if (config) reportPicture(host, *config, findings);
}

}  // namespace almanac
