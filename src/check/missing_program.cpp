/*
 * Builds the finding for a helper program the interpreter cannot find. missingProgramFinding turns
 * the command word into a host name, says where the search went, and lets fixFor choose the
 * remedy. Both depend on directoryRecord: zero means PATH was searched as well, while any other
 * value is the configuration record that sets the directory.
 */
#include "check/missing_program.h"

#include "host/dos/file_name.h"

namespace almanac {

const char* const kInstalledProgramsDirectory = ALMANAC_PROGRAM_DIRECTORY;

namespace {

const std::string kInstalledIn = kInstalledProgramsDirectory;

/// The host name the interpreter finds a program by besides its DOS names:
/// "weekday" for WEEKDAY.EXE.
std::string hostCommandName(const std::string& commandWord) {
  // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole word is
  // kept. "BIN\FXCOMP" gives "FXCOMP", then "fxcomp".
  std::string name = commandWord.substr(commandWord.find_last_of("\\/:") + 1);
  return lowerCase(name.substr(0, name.find('.')));
}

std::string directoryOf(const std::string& hostPath) { return hostPath.substr(0, hostPath.find_last_of('/') + 1); }

/// The command word that finds `name` in the installed programs' directory.
std::string installedCommand(const std::string& name) {
  std::string dos(kInstalledIn);
  for (char& c : dos) c = c == '/' ? '\\' : c;
  return dos + "\\" + upperCase(name);
}

std::string fixFor(Host& host, const MissingProgram& program, const std::string& name) {
  std::string fix = "fix: ";
  if (program.directoryRecord) {
    return fix + "put " + name + " in " + directoryOf(program.hostPath) + ", or empty record " +
           std::to_string(program.directoryRecord) + " of ALMANAC.CFG, for a run to look on PATH";
  }
  // Looks the program up by its full path, apart from PATH: one that is already installed needs
  // only a PATH entry, not another installation.
  if (host.lookUpProgram(installedCommand(name)) == ProgramLookup::Found)
    return fix + "put " + kInstalledIn + ", where " + name + " is installed, on the PATH a run is started with";
  return fix + "install " + name + ", which comes with almanac, in " + kInstalledIn + ", and put that on PATH";
}

}  // namespace

Finding missingProgramFinding(Host& host, const MissingProgram& program) {
  std::string name = hostCommandName(program.commandWord);
  std::string looked = "not in " + directoryOf(program.hostPath);
  if (!program.directoryRecord) looked += " nor on PATH (" + host.programSearchPath() + ")";
  return {"a run needs the " + program.what + " " + name + ", which it starts as " + program.commandWord, looked,
          "a run says \"Bad command or file name\" and goes on: " + program.effect + "; " +
              fixFor(host, program, name)};
}

}  // namespace almanac
