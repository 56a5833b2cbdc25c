// The field and line reader over arbitrary bytes. The input starts with a
// header: a count n, a byte giving the buffer size and the piece size of
// the file, and n operation bytes. The rest is the file, served to the
// reader in pieces; the operations are applied to it over and over.
// A failure of the run is an expected outcome; anything else is a finding.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "textfile/byte_input.h"
#include "host/failure.h"
#include "textfile/field_reader.h"
#include "textfile/text_store.h"

namespace {

using almanac::ByteInput;

constexpr int kMostOperations = 1024;

struct Header {
  std::size_t bufferSize = 1;
  std::size_t pieceSize = 1;
  std::string_view operations;
  std::string_view file;
};

Header headerOf(std::string_view input) {
  Header header;
  if (input.size() < 2) return header;
  std::size_t count = static_cast<unsigned char>(input[0]) % 16 + 1;
  unsigned char sizes = static_cast<unsigned char>(input[1]);
  header.bufferSize = (sizes & 0x0F) + 1u;
  header.pieceSize = (sizes >> 4) + 1u;
  input.remove_prefix(2);
  header.operations = input.substr(0, count);
  header.file = input.substr(header.operations.size());
  return header;
}

void check(bool holds) {
  if (!holds) std::abort();
}

void checkText(const std::string& text) { check(text.size() <= almanac::kTextLimit); }

/// Applies one operation; false when the reader is at its end.
bool apply(ByteInput& in, unsigned char operation) {
  switch (operation % 5) {
    case 0: checkText(almanac::readTextField(in)); break;
    case 1: almanac::readIntegerField(in); break;
    case 2: almanac::readLongField(in); break;
    case 3: checkText(almanac::readLine(in)); break;
    default: return !in.atEnd();
  }
  return true;
}

/// Once the end is seen, every read must stop with the end-of-file failure.
void checkReadPastEnd(ByteInput& in, unsigned char operation) {
  if (operation % 5 == 4) return;
  try {
    apply(in, operation);
  } catch (const almanac::Failure& failure) {
    check(failure.kind == almanac::FailureKind::PastEndOfFile);
    return;
  }
  std::abort();
}

void readAll(const Header& header) {
  std::string_view rest = header.file;
  std::size_t piece = header.pieceSize;
  ByteInput in(header.bufferSize, [&rest, piece](char* buffer, std::size_t size) {
    std::size_t count = std::min({size, piece, rest.size()});
    std::memcpy(buffer, rest.data(), count);
    rest.remove_prefix(count);
    return count;
  });
  for (int i = 0; i < kMostOperations; ++i) {
    unsigned char operation = static_cast<unsigned char>(header.operations[i % header.operations.size()]);
    if (!apply(in, operation)) {
      checkReadPastEnd(in, static_cast<unsigned char>(header.operations[(i + 1) % header.operations.size()]));
      return;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Header header = headerOf(std::string_view(reinterpret_cast<const char*>(data), size));
  if (header.operations.empty()) return 0;
  try {
    readAll(header);
  } catch (const almanac::Failure&) {
  }
  return 0;
}
