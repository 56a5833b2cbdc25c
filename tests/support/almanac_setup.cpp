/*
 * Prepares scratch directories for the built programs and forms the texts their output is compared
 * with. Settings are laid over the sample board configuration, and that one result yields both the
 * configuration file and the expected output paths, so the two agree. Fatal messages are compared
 * with their address masked, since fatalText writes the same placeholder that maskedLocation puts
 * in.
 */
#include "support/almanac_setup.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "support/board.h"

namespace almanac::e2e {
namespace {

constexpr const char* kAddress = " at address ";

// Accepts exactly nine characters with a colon at index 4 and upper-case hex digits elsewhere:
// "1A2B:003F" passes, "1a2b:003f" does not.
bool isLocation(const std::string& text) {
  if (text.size() != 9 || text[4] != ':') return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    bool hexDigit = (text[i] >= '0' && text[i] <= '9') || (text[i] >= 'A' && text[i] <= 'F');
    if (i != 4 && !hexDigit) return false;
  }
  return true;
}

// Fields that Settings lacks, such as the colour digits and the closing text, keep the sample's
// values.
Configuration configurationOf(const Settings& settings) {
  Configuration config = test::sampleConfiguration();
  config.outputDirectory = settings.outputDirectory;
  config.baseName = settings.baseName;
  config.compilerDirectory = settings.compilerDirectory;
  config.colourExtension = settings.colourExtension;
  config.plainExtension = settings.plainExtension;
  config.pageScriptSwitch = static_cast<std::int16_t>(settings.pageScriptSwitch);
  return config;
}

}  // namespace

const char* const kJulyFile =
    "B0703 Somebody of the day before\r\n"
    "B0704 Nathaniel Hawthorne, writer, 1804\r\n"
    "E0704 The Declaration of Independence is adopted, 1776\r\n"
    "E0705 Something of the day after\r\n"
    "C0704  Independence Day\r\n";

std::string configurationText(const Settings& settings) { return test::configurationFile(configurationOf(settings)); }

// The configuration makes DOS paths, so backslashes are turned round to match host paths:
// OUT\070494.CLR becomes OUT/070494.CLR.
std::vector<std::string> outputsNamed(const std::string& name, const Settings& settings) {
  std::vector<std::string> names = test::outputPathsOf(configurationOf(settings), name);
  for (std::string& path : names) std::replace(path.begin(), path.end(), '\\', '/');
  return names;
}

// The outputs are those of the default Settings, so a run with other extensions needs its own
// list. Sorting lets callers give entries in any order.
std::vector<std::string> treeWithOutputs(std::vector<std::string> entries, const std::string& name) {
  for (const std::string& output : outputsNamed(name)) entries.push_back(output);
  std::sort(entries.begin(), entries.end());
  return entries;
}

void layOutDatedRun(const Scratch& scratch, const Settings& settings, const std::string& directory) {
  std::string at = directory.empty() ? "" : directory + "/";
  for (const auto& [name, bytes] : test::boardFiles(configurationText(settings), kJulyFile))
    scratch.write(at + name, bytes);
  scratch.makeDirectory(at + test::kOutputDirectory);
}

// The root is dropped and "C:" stands in its place. A name longer than eight characters gets a dot
// at index 8, so /tmp/abcdefghijk becomes C:\TMP\ABCDEFGH.IJK; a long name must therefore not hold
// a dot already.
std::string dosPathOf(const std::string& hostPath) {
  std::string dos = "C:";
  for (const std::filesystem::path& name : std::filesystem::path(hostPath).relative_path()) {
    std::string part = name.string();
    for (char& c : part) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (part.size() > 8) part.insert(8, ".");
    dos += "\\" + part;
  }
  return dos;
}

Outcome installBuiltPrograms(const Scratch& scratch, const std::string& prefix) {
  Environment install;
  install.arguments = {"--install", ALMANAC_BIN_DIR, "--prefix", scratch.hostPath(prefix)};
  return scratch.run(kTools.cmake, install);
}

std::string fatalText(const std::string& message) {
  return "\r\n" + message + " in module ALMANAC  at address XXXX:XXXX\r\n";
}

// Looks at the first " at address " alone. Output without it, or with something else than a
// location after it, comes back unchanged, so a malformed address still fails the comparison.
std::string maskedLocation(std::string output) {
  std::size_t at = output.find(kAddress);
  if (at == std::string::npos) return output;
  at += std::string(kAddress).size();
  if (isLocation(output.substr(at, 9))) output.replace(at, 9, "XXXX:XXXX");
  return output;
}

}  // namespace almanac::e2e
