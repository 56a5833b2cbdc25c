/*
 * Turns a dry run's record of a write that ran out of room into one finding. It sets the bytes and
 * files needed against those free, and words the effect by whether the run stopped.
 */
#include "check/room_check.h"

#include "check/text_checks.h"
#include "host/shell_word.h"

namespace almanac {
namespace {

std::string bytesAndFiles(std::uint64_t bytes, std::uint64_t files) {
  return counted(static_cast<std::size_t>(bytes), "byte") + " and room for " +
         counted(static_cast<std::size_t>(files), "file");
}

}  // namespace

void reportNoRoom(const DryRun& run, Findings& findings) {
  // Without a noRoom record there is nothing to report, even if the run stopped for another
  // reason.
  if (!run.noRoom) return;
  const NoRoom& room = *run.noRoom;
  findings.add({"the directory " + room.directory,
                "a run needs " + bytesAndFiles(room.neededBytes, room.neededFiles) +
                    " on its file system up to the write that fails, the temporary files it writes beside its "
                    "files included; " +
                    bytesAndFiles(room.freeBytes, room.freeFiles) + " are free to " + room.user +
                    "; fix: make room on that file system (df -h " + shellWord(room.directory) + " and df -i " +
                    shellWord(room.directory) + " show it), or move the directory to one with room",
                run.stop
                    ? "a run stops with \"" + std::string(run.stop->failure.message()) + "\" at " + stepText(*run.stop)
                    : "the weekday program cannot write its file there, and a run takes the weekday it held"});
}

}  // namespace almanac
