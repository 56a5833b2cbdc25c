// Buffered reading of one file, a buffer-full at a time. Byte 0 is dropped
// wherever it stands; byte 26 ends the file for good.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace almanac {

/// The position of the first byte below 32 among `size` bytes, or `size`.
inline std::size_t firstControlByte(const char* bytes, std::size_t size) {
  std::size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    // Sixteen bytes at a time: each byte below 32 becomes 0xFF in `below`,
    // and the lowest one flagged is the first.
    using Chunk = unsigned char __attribute__((vector_size(16)));
    for (; i + 16 <= size; i += 16) {
      Chunk chunk;
      std::memcpy(&chunk, bytes + i, 16);
      auto below = chunk < 32;
      std::uint64_t halves[2];
      std::memcpy(halves, &below, 16);
      if (halves[0] != 0) return i + static_cast<std::size_t>(std::countr_zero(halves[0])) / 8;
      if (halves[1] != 0) return i + 8 + static_cast<std::size_t>(std::countr_zero(halves[1])) / 8;
    }
  }
  while (i < size && static_cast<unsigned char>(bytes[i]) >= 32) ++i;
  return i;
}

class ByteInput {
 public:
  static constexpr int kEnd = -1;
  /// Fills up to `size` bytes and gives their count, 0 at the physical end.
  using Refill = std::function<std::size_t(char* buffer, std::size_t size)>;

  ByteInput(std::size_t bufferSize, Refill refill);

  /// The next byte without consuming it, or kEnd.
  int peek() {
    while (true) {
      if (next_ == filled_ && !fill()) return kEnd;
      unsigned char c = static_cast<unsigned char>(buffer_[next_]);
      if (c == 0) { ++next_; continue; }
      if (c == 26) { ended_ = true; next_ = filled_; return kEnd; }
      return c;
    }
  }
  /// Consumes and gives the next byte, or kEnd.
  int take() {
    int c = peek();
    if (c != kEnd) ++next_;
    return c;
  }
  bool atEnd() { return peek() == kEnd; }
  /// Consumes and gives the buffered bytes before the first that is 0, 26
  /// or one of `stops`, which holds one bit for each of the bytes 0 to 31
  /// that end the run; empty when the buffer is used up (peek refills it).
  std::string_view takeRun(std::uint32_t stops) {
    stops |= 1u << 0 | 1u << 26;
    std::size_t start = next_;
    while (next_ < filled_) {
      next_ += firstControlByte(buffer_.data() + next_, filled_ - next_);
      if (next_ == filled_ || (stops >> static_cast<unsigned char>(buffer_[next_]) & 1)) break;
      ++next_;  // a control byte that does not end the run
    }
    return {buffer_.data() + start, next_ - start};
  }

  /// The rest of the current line, consumed with its CR LF, when all of it
  /// is buffered, holds no byte 0, 26 or LF, is at most `longest` bytes
  /// long and ends in CR LF; otherwise nothing, and nothing is consumed.
  std::optional<std::string_view> takeBufferedLine(std::size_t longest) {
    std::size_t at = next_;
    while (true) {
      at += firstControlByte(buffer_.data() + at, filled_ - at);
      if (at + 1 >= filled_) return std::nullopt;  // the line goes on past the buffer
      char c = buffer_[at];
      if (c == '\r') break;
      if (c == '\n' || c == 0 || c == 26) return std::nullopt;
      ++at;  // a control byte that is part of the line
    }
    if (buffer_[at + 1] != '\n' || at - next_ > longest) return std::nullopt;
    std::string_view line(buffer_.data() + next_, at - next_);
    next_ = at + 2;
    return line;
  }

 private:
  bool fill();

  std::vector<char> buffer_;
  Refill refill_;
  std::size_t next_ = 0;
  std::size_t filled_ = 0;
  bool ended_ = false;
};

}  // namespace almanac
