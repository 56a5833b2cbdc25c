/*
 * Looks at what dated runs leave behind. checkPreviousName judges the name stored in YESTER.DAT
 * and whether the file made from it can be written; checkEarlierOutputs lists the output directory
 * and reports dated files that belong neither to today nor to the day that name still covers. Both
 * read the name through previousName, but only the first lets it report a failed read.
 */
#include "check/previous_name_check.h"

#include <map>
#include <optional>
#include <vector>

#include "check/output_check.h"
#include "check/refused_files.h"
#include "config/dated_name.h"
#include "host/failure.h"
#include "textfile/texts.h"

namespace almanac {
namespace {

constexpr const char* kFile = "YESTER.DAT";

/// The name in YESTER.DAT; nothing when a run cannot read it.
std::optional<std::string> previousName(Host& host, Findings* findings) {
  // A null `findings` asks for the name alone, so a failed read stays silent.
  TextStore store;
  Channels channels(host, store);
  try {
    return readPreviousName(channels);
  } catch (const Failure& failure) {
    channels.closeAllQuietly();
    if (findings && failure.kind != FailureKind::FileNotFound)  // a missing one is among a run's needs
      findings->add({kFile, "a dated run stops reading it with \"" + std::string(failure.message()) + "\"", ""});
    return std::nullopt;
  }
}

// Without a dot find gives npos, and the whole name is the base.
std::string baseOf(const std::string& dosName) { return dosName.substr(0, dosName.find('.')); }

}  // namespace

void checkPreviousName(Host& host, const Configuration& config, Findings& findings) {
  if (!isDatedRun(config)) return;
  std::optional<std::string> previous = previousName(host, &findings);
  if (!previous) return;
  if (isDatedName(*previous)) {
    // A refusal by the directory itself gives no file here, since checkNeeds names that directory.
    if (std::optional<RefusedFile> file = refusedFileItself(host, previousNameFile(config, *previous), WriteWay::Open))
      reportRefusedFile(*file, "the previous-name file",
                        "a dated run stops with \"" + std::string(failureMessage(file->refusal.kind)) +
                            "\" when it writes it, before it rewrites YESTER.DAT",
                        findings);
    return;
  }
  // A dated run makes no previous-name file and no delete of such a name.
  findings.add({kFile, "holds " + quotedText(*previous) + ", not a six-digit dated name",
                "a dated run deletes none of the previous day's files"});
}

void checkEarlierOutputs(Host& host, const Configuration& config, Findings& findings) {
  TextStore store;
  Channels channels(host, store);
  std::vector<std::string> names;
  try {
    // The "X" makes a path of a file in the output directory, so an empty outputDirectory still
    // gives a name to look beside.
    names = host.filesBeside(channels.dosPath(config.outputDirectory + "X"));
  } catch (const Failure&) {
    return;  // a directory a run cannot name is reported with today's outputs
  }
  // Passes no findings because checkPreviousName already reports an unreadable YESTER.DAT.
  std::optional<std::string> previous = isDatedRun(config) ? previousName(host, nullptr) : std::nullopt;
  std::string today = todaysBaseName(config, host.today());
  std::map<std::string, std::vector<std::string>> stale;
  for (const std::string& name : names) {
    std::string base = baseOf(name);
    // An empty `previous` differs from every base, so on an undated run only today's base is
    // spared. 070494.CLR and another file with base 070494 land under one key and make one
    // finding.
    if (isDatedName(base) && base != previous && base != today) stale[base].push_back(name);
  }
  for (const auto& [base, files] : stale) {
    std::string list;
    for (const std::string& file : files) list += (list.empty() ? "" : ", ") + config.outputDirectory + file;
    findings.add({list, "outputs of an earlier day",
                  isDatedRun(config) ? "no later run removes them: a dated run deletes only the day YESTER.DAT names"
                                  : "no later run removes them: a run with base name " + quotedText(config.baseName) +
                                        " deletes nothing"});
  }
}

}  // namespace almanac
