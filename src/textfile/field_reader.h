// Reading a file as a stream of fields or as lines.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "textfile/byte_input.h"
#include "textfile/text_store.h"

namespace almanac {

std::string readTextField(ByteInput& in);
std::int16_t readIntegerField(ByteInput& in);
std::int32_t readLongField(ByteInput& in);
/// The rest of the current line, without its line end.
std::string readLine(ByteInput& in);
/// The same into `line`, whose old bytes it replaces: a line read into the
/// same text again and again costs no allocation.
void readLine(ByteInput& in, std::string& line);
/// Every line to the end of the file, each handed to `take` (a
/// std::string_view) as readLine would give it while the file is not at its
/// end; a line that lies whole in the buffer is handed over where it lies.
template <typename Take>
void readLines(ByteInput& in, Take&& take) {
  std::string line;
  while (!in.atEnd()) {
    if (std::optional<std::string_view> whole = in.takeBufferedLine(kTextLimit)) {
      take(*whole);
    } else {
      readLine(in, line);
      take(std::string_view(line));
    }
  }
}

/// The value of a number field's bytes: the longest beginning that forms a
/// number, or 0.
double numberValue(const std::string& field);

}  // namespace almanac
