// Buffered reading of one file, a buffer-full at a time. Byte 0 is dropped
// wherever it stands; byte 26 ends the file for good.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace almanac {

/// The position of the first byte below 32 among `size` bytes, or `size`.
std::size_t firstControlByte(const char* bytes, std::size_t size);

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

 private:
  bool fill();

  std::vector<char> buffer_;
  Refill refill_;
  std::size_t next_ = 0;
  std::size_t filled_ = 0;
  bool ended_ = false;
};

}  // namespace almanac
