/*
 * Asks the host, without writing, whether a file could be written, and words the refusal for the
 * findings. refusedFile resolves the DOS path and plans the write; refusedFileItself drops
 * refusals that come from the directory.
 */
#include "check/refused_files.h"

#include "host/failure.h"
#include "textfile/channels.h"

namespace almanac {

std::optional<RefusedFile> refusedFile(Files& files, const std::string& path, WriteWay way) {
  DosPath dos;
  try {
    TextStore store;
    Channels channels(files, store);
    dos = channels.dosPath(path);
  } catch (const Failure&) {
    return std::nullopt;
  }
  // Devices and missing directories are no refusals here: nothing is returned, and checkNeeds
  // reports a missing directory among the needs.
  if (dos.device != Device::None) return std::nullopt;
  HostPlace place = files.lookAt(dos);
  if (!place.directoryFound) return std::nullopt;
  // Room is left out of the plan; reportNoRoom covers it from a dry run.
  WritePlan plan = files.planWrite(dos, way, RoomWeighing::Skipped);
  if (!plan.refusal) return std::nullopt;
  return RefusedFile{dos.text + " (on this host " + place.hostPath + ")", *plan.refusal, plan.byDirectory};
}

std::optional<RefusedFile> refusedFileItself(Files& files, const std::string& path, WriteWay way) {
  std::optional<RefusedFile> file = refusedFile(files, path, way);
  if (file && file->byDirectory) return std::nullopt;
  return file;
}

void reportRefusedFile(const RefusedFile& file, const std::string& what, const std::string& effect,
                       Findings& findings) {
  findings.add({what + " " + file.place, refusalText(file.refusal), effect});
}

std::string refusalText(const WriteRefusal& refusal) { return refusal.why + "; fix: " + refusal.fix; }

}  // namespace almanac
