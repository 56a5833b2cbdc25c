// Buffered reading of one file, a buffer-full at a time. Byte 0 is dropped
// wherever it stands; byte 26 ends the file for good.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace almanac {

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

 private:
  bool fill();

  std::vector<char> buffer_;
  Refill refill_;
  std::size_t next_ = 0;
  std::size_t filled_ = 0;
  bool ended_ = false;
};

}  // namespace almanac
