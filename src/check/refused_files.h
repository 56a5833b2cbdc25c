// Files a run, or a program it starts, writes whole and cannot: what stands
// in the way on this host, and the fix.
#pragma once

#include <optional>
#include <string>

#include "check/findings.h"
#include "host/files.h"

namespace almanac {

struct RefusedFile {
  /// "C:\SRV\BBS\OUT\070494.CLR (on this host /srv/bbs/OUT/070494.CLR)".
  std::string place;
  WriteRefusal refusal;
  /// The directory refuses every new file, not this file alone.
  bool byDirectory;
};

/// What stops a file being written the way `way` at the DOS path `path` of
/// a run, or nothing: a path a run cannot name is reported with its names.
std::optional<RefusedFile> refusedFile(Files& files, const std::string& path, WriteWay way);

/// The same, but nothing where the directory refuses every new file: a run's
/// needs name that directory.
std::optional<RefusedFile> refusedFileItself(Files& files, const std::string& path, WriteWay way);

/// Adds a finding for `file`, the `what` of a run ("today's colour screen
/// file"), with `effect` the way it stops or spoils a run.
void reportRefusedFile(const RefusedFile& file, const std::string& what, const std::string& effect,
                       Findings& findings);

/// "bbs cannot create files in it: it is root's, mode 755; fix: chown -R
/// bbs /srv/bbs/OUT".
std::string refusalText(const WriteRefusal& refusal);

}  // namespace almanac
