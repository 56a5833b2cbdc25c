/*
 * Checks the paths of today's outputs and adds findings for what would stop a run. checkOutputs
 * builds the paths once and tests every name first; only when all of them pass does it ask the
 * host about refused files and then look for two outputs that share one file. Each finding quotes
 * the failure a run would stop with.
 */
#include "check/output_check.h"

#include <vector>

#include "check/refused_files.h"
#include "config/dated_name.h"
#include "host/failure.h"
#include "output/output_paths.h"
#include "textfile/system_date.h"
#include "textfile/texts.h"

namespace almanac {
namespace {

/// The records that name every output: the output directory and the base name.
constexpr int kDirectoryRecord = 4, kBaseNameRecord = 5;

std::string stopsWith(FailureKind kind) { return "a run stops with \"" + std::string(failureMessage(kind)) + "\""; }

/// "ALMANAC.CFG records 4, 5 and 9".
std::string recordsText(const std::vector<int>& records) {
  std::string text = "ALMANAC.CFG records";
  // For 4, 5 and 9 the pieces are " 4", ", 5" and " and 9". The test for the first index comes
  // first, so a single record gets no "and".
  for (std::size_t i = 0; i < records.size(); ++i)
    text += (i == 0 ? " " : i + 1 == records.size() ? " and " : ", ") + std::to_string(records[i]);
  return text;
}

/// The records that make the path of `output`.
std::string recordsOf(const Output& output) {
  std::vector<int> records{kDirectoryRecord, kBaseNameRecord};
  if (output.extensionRecord != 0) records.push_back(output.extensionRecord);
  return recordsText(records);
}

/// Outputs whose names hold what a run can neither write nor replace.
void reportRefusedOutputs(Host& host, const OutputPaths& paths, Findings& findings) {
  // A refusal by the whole directory yields nothing here; checkNeeds reports that once for the
  // output directory instead of once per output.
  for (const OutputPath& out : paths) {
    if (std::optional<RefusedFile> file = refusedFileItself(host, out.path, WriteWay::Open))
      reportRefusedFile(*file, "today's " + std::string(out.output->what),
                        stopsWith(file->refusal.kind) + " when it writes it", findings);
  }
}

/// Two outputs that name one file: the extension records are to blame.
void reportOneFileTwice(Host& host, const OutputPaths& paths, Findings& findings) {
  TextStore store;
  Channels channels(host, store);
  try {
    checkOutputsDistinct(channels, paths);
  } catch (const Failure& failure) {
    std::string names;
    std::vector<int> records;
    // Every output and extension record is listed, not just the clashing pair, because only the
    // kind of the failure is used.
    for (const OutputPath& out : paths) {
      names += (names.empty() ? "" : ", ") + channels.dosPath(out.path).text;
      if (out.output->extensionRecord != 0) records.push_back(out.output->extensionRecord);
    }
    findings.add({recordsText(records), "today's outputs " + names + " name one file twice",
                  stopsWith(failure.kind) + " before it creates any of them"});
  }
}

}  // namespace

void checkOutputs(Host& host, const Configuration& config, Findings& findings) {
  OutputPaths paths = makeOutputPaths(config, todaysBaseName(config, host.today()));
  bool named = true;
  for (const OutputPath& out : paths) {
    auto fault = fileNameFault(out.path, host.currentDirectoryNames());
    if (!fault) continue;
    named = false;
    findings.add({recordsOf(*out.output),
                  "today's " + std::string(out.output->what) + " \"" + out.path + "\": " + fault->why,
                  stopsWith(fault->kind) + " when it creates it"});
  }
  // The later checks need paths that can be named: reportOneFileTwice calls dosPath inside its
  // handler, where a Failure would escape.
  if (!named) return;
  reportRefusedOutputs(host, paths, findings);
  reportOneFileTwice(host, paths, findings);
}

}  // namespace almanac
