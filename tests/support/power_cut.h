// What a power cut may leave of a traced run, at any moment of it, as a file
// system that keeps only what was flushed may take it:
// - a file's bytes are on the disk once it is flushed after its last write;
//   before that, any of them may be lost;
// - a name made, renamed or removed in a directory is on the disk once the
//   directory is flushed after it; of the changes since its last flush, the
//   disk may hold any first few, in the order they were made (a journal
//   keeps its order), each directory apart from the others.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "support/traced_run.h"

namespace almanac::e2e {

/// What a power cut after any call of the run `calls` (strace -f -y: the
/// file, descriptor and process calls) may leave in the directory `board`,
/// which held the files `before` and holds `after` at the end, by their
/// names below it. Each finding is a moment and what is wrong then:
/// - a name holding neither its bytes before the run nor after it, whole
///   (a name the run removes may still hold the file the run put there only
///   to remove it again);
/// - a name a program put in place, and the run keeps, that is not on the
///   disk when that program ends or starts another.
std::vector<std::string> powerCutFindings(const std::vector<SystemCall>& calls, const std::string& board,
                                          const std::map<std::string, std::string>& before,
                                          const std::map<std::string, std::string>& after);

}  // namespace almanac::e2e
