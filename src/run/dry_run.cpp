#include "run/dry_run.h"

#include "config/today.h"
#include "host/sandbox_host.h"

namespace almanac {

DryRun dryRun(Host& host, const LocalDate& date, const std::optional<StandIn>& standIn) {
  bool weekdayFound = host.lookUpProgram(kWeekdayCommand) != ProgramLookup::NotFound;
  SandboxHost sandbox(host, date, [weekdayFound, date](SandboxHost& self, const std::string& command) {
    if (command == kWeekdayCommand && weekdayFound)
      self.setFile(fileNameForm(kWeekdayFile, self.currentDirectoryNames()), std::to_string(date.weekday) + "\r\n");
  });
  if (standIn) sandbox.setFile(fileNameForm(standIn->name, host.currentDirectoryNames()), standIn->bytes);
  TriedRun run = tryRun(sandbox);
  if (run.stop) return {run.stop, ""};
  return {std::nullopt, sandbox.written(fileNameForm(run.outputs.colourScreenPath, sandbox.currentDirectoryNames()))};
}

std::string stepText(const RunStop& stop) {
  return "step " + std::to_string(stop.step) + " (" + stop.stepName + ")";
}

}  // namespace almanac
