#include "textfile/byte_input.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

namespace almanac {

std::size_t firstControlByte(const char* bytes, std::size_t size) {
  std::size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    // Eight bytes at a time: the lowest byte flagged is the first below 32.
    constexpr std::uint64_t kOnes = 0x0101010101010101, kHighBits = 0x8080808080808080;
    for (; i + 8 <= size; i += 8) {
      std::uint64_t word;
      std::memcpy(&word, bytes + i, 8);
      std::uint64_t below = (word - 32 * kOnes) & ~word & kHighBits;
      if (below != 0) return i + static_cast<std::size_t>(std::countr_zero(below)) / 8;
    }
  }
  while (i < size && static_cast<unsigned char>(bytes[i]) >= 32) ++i;
  return i;
}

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
