// The shape of UTF-8 sequences, for the programs that meet UTF-8 text: the
// importer, which reads it, and --check, which finds it where a run wants
// code page 437.
#pragma once

#include <cstddef>

namespace almanac {

/// The length of the UTF-8 sequence that `lead` opens, 2 to 4; 0 for a byte
/// that opens none.
std::size_t utf8SequenceLength(unsigned char lead);

/// Whether `byte` is one of the bytes after a sequence's lead.
inline bool isUtf8Continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace almanac
