/*
 * Refills a buffer of fixed size from a callback, which is not called again once it has given no
 * bytes.
 */
#include "textfile/byte_input.h"

#include <utility>

namespace almanac {

ByteInput::ByteInput(std::size_t bufferSize, Refill refill)
    : buffer_(bufferSize == 0 ? 1 : bufferSize), refill_(std::move(refill)) {}

bool ByteInput::fill() {
  if (ended_) return false;
  next_ = 0;
  filled_ = refill_(buffer_.data(), buffer_.size());
  if (filled_ == 0) ended_ = true;
  return filled_ != 0;
}

}  // namespace almanac
