// The files a run of almanac needs, and the console texts it gives back.
#pragma once

#include <string>
#include <vector>

#include "support/harness.h"

namespace almanac::e2e {

/// The configuration records a test changes; the rest are fixed.
struct Settings {
  std::string outputDirectory = "OUT\\";
  std::string baseName = "Today";
  std::string compilerDirectory;
  std::string colourExtension = "CLR";
  std::string plainExtension = "ASC";
  int pageScriptSwitch = 1;
};

/// ALMANAC.CFG: fifteen records, one a line, texts quoted. Heading colour
/// digit "6", entry colour digit "3", closing text "See you tomorrow!".
std::string configurationText(const Settings& settings);

/// The outputs a run with `settings` writes under the base name `name`, as
/// paths below the run's directory ("OUT/070494.TFX"), in the order a run
/// makes them.
std::vector<std::string> outputsNamed(const std::string& name, const Settings& settings = {});

/// The entries of a run's directory as Scratch::tree lists them: `entries`
/// and today's outputs named `name`.
std::vector<std::string> treeWithOutputs(std::vector<std::string> entries, const std::string& name);

/// JUL.DAT: one birthday, one event and one celebration on 4 July, and
/// lines of other days.
extern const char* const kJulyFile;

/// A dated run of 4 July 1994 in `directory` of the scratch directory:
/// ALMANAC.CFG, JUL.DAT, YESTER.DAT holding "070394" and an empty output
/// directory OUT.
void layOutDatedRun(const Scratch& scratch, const Settings& settings = {}, const std::string& directory = "");

/// "C:" and the host directory `hostPath` (of names the 8.3 form keeps but
/// for a dot after the eighth character) as the DOS path from the root.
std::string dosPathOf(const std::string& hostPath);

/// The built programs installed as `cmake --install` installs them, below
/// `prefix` of the scratch directory.
Outcome installBuiltPrograms(const Scratch& scratch, const std::string& prefix);

/// What the command interpreter says of a program it does not find.
inline const std::string kBadCommand = "Bad command or file name\r\n";

/// The fatal message line with its location written as "XXXX:XXXX".
std::string fatalText(const std::string& message);

/// `output` with the location of a fatal message written as "XXXX:XXXX"
/// when it has the form of four and four upper-case hexadecimal digits.
std::string maskedLocation(std::string output);

}  // namespace almanac::e2e
