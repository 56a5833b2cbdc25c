/*
 * Reads ALMANAC.CFG with readConfiguration and then looks for values that can be read but would
 * spoil the outputs. A failed read ends the check with no configuration and, unless the file is
 * absent, one finding about the stop. After a good read the values are checked for UTF-8 text,
 * colour digits and the form of single records. The raw bytes are fetched separately through
 * fileBytes, since line ends and line numbers cannot be told from the values.
 */
#include "check/configuration_check.h"

#include "check/file_bytes.h"
#include "check/fixes.h"
#include "check/text_checks.h"
#include "host/failure.h"
#include "output/screen_files.h"

namespace almanac {
namespace {

constexpr const char* kFile = "ALMANAC.CFG";

// The file name stands first in each place, which lets Findings::countFor count these findings by
// file.
std::string record(int number) { return std::string(kFile) + " record " + std::to_string(number); }

// Points into the caller's Configuration, so it must not outlive it.
struct TextRecord {
  int number;
  const char* name;
  const std::string* text;
};

void reportUtf8(Host& host, const Configuration& config, Findings& findings) {
  for (const TextRecord& r : {TextRecord{4, "output directory", &config.outputDirectory},
                              TextRecord{5, "base name", &config.baseName},
                              TextRecord{6, "compiler directory", &config.compilerDirectory},
                              TextRecord{9, "colour extension", &config.colourExtension},
                              TextRecord{10, "plain extension", &config.plainExtension},
                              TextRecord{11, "closing text", &config.closingText}}) {
    auto sequence = utf8Reading(*r.text);
    if (!sequence) continue;
    Utf8Lines utf8 = utf8LinesOf(fileBytes(host, kFile));
    findings.add({record(r.number), std::string(r.name) + " holds UTF-8 text (" +
                                        hexBytes(r.text->substr(sequence->at, sequence->length)) + ")",
                  "a run copies the bytes, and the board's code page 437 screens show each as a character of its "
                  "own; fix: " + codePageFix(hostNameOf(host, kFile), utf8.lines, !utf8.otherHighBytes)});
  }
}

void reportColourDigits(const Configuration& config, Findings& findings) {
  const char* notDigit = " is not a colour digit 1 to 7";
  if (!colourSequence(config.headingColourDigit))
    findings.add({record(7), "heading colour digit " + quotedText(config.headingColourDigit) + notDigit,
                  "a run gives the colour page's headings no colour of their own"});
  if (!colourSequence(config.entryColourDigit))
    findings.add({record(8), "entry colour digit " + quotedText(config.entryColourDigit) + notDigit,
                  "a run writes no entry lines to the colour page"});
}

void reportRecords(const Configuration& config, Findings& findings) {
  if (config.pageScriptSwitch != 0 && config.pageScriptSwitch != 1)
    findings.add({record(12), "page-script switch " + std::to_string(config.pageScriptSwitch) + " is neither 0 nor 1",
                  "a run takes it as 1", false});
  const std::string& directory = config.outputDirectory;
  // The directory is joined to the name as plain text: "PAGES" and "JUL.SVG" would make
  // "PAGESJUL.SVG". An empty directory passes, as the bare name then lies in the board directory.
  if (!directory.empty() && directory.back() != '\\' && directory.back() != '/' && directory.back() != ':')
    findings.add({record(4), "output directory " + quotedText(directory) + " does not end in a backslash",
                  "a run puts the directory's name in front of each output's name, beside it, not in it"});
}

/// Where and why a run stops reading the file. Lines ended by LF alone run
/// together into one record, so the records after it run out.
void reportStop(Host& host, const Failure& failure, int reading, Findings& findings) {
  std::string stop = "\"" + std::string(failure.message()) + "\"";
  // With reading still 0 there is no record to point at, and without a lone LF the line ends do
  // not explain the stop; both get the plain message.
  if (reading == 0 || !hasLoneLineFeed(fileBytes(host, kFile))) {
    findings.add({kFile, "a run stops reading it with " + stop, ""});
    return;
  }
  findings.add({record(reading), "lines end in LF alone, without CR",
                "a run reads several lines as one record and stops at this one with " + stop + "; fix: " +
                    lineEndFix(hostNameOf(host, kFile))});
}

}  // namespace

std::optional<Configuration> checkConfiguration(Host& host, Findings& findings) {
  TextStore store;
  Channels channels(host, store);
  Configuration config;
  // Handed over by pointer because a thrown Failure loses the return value; the number reached so
  // far is what reportStop needs.
  int reading = 0;
  try {
    config = readConfiguration(channels, &reading);
  } catch (const Failure& failure) {
    // An absent file adds no finding here, but the caller still gets no configuration.
    if (failure.kind != FailureKind::FileNotFound) reportStop(host, failure, reading, findings);
    return std::nullopt;
  }
  // compare shortens its range to the text there is, so an empty or two-byte file simply does not
  // match.
  if (fileBytes(host, kFile).compare(0, 3, "\xEF\xBB\xBF") == 0)
    findings.add({record(1), "begins with a byte-order mark (EF BB BF)",
                  "a run reads it as part of record 1, which it does not use", false});
  reportUtf8(host, config, findings);
  reportColourDigits(config, findings);
  reportRecords(config, findings);
  return config;
}

}  // namespace almanac
