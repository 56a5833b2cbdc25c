// The one store that every text of a run lives in. It only keeps the
// account: a text of n bytes costs n + 2 rounded up to even, a file buffer
// its size, and a text that does not fit stops the run.
#pragma once

#include <cstddef>
#include <string_view>

namespace almanac {

/// The longest text there can be.
constexpr std::size_t kTextLimit = 32767;

class TextStore {
 public:
  static constexpr std::size_t kSize = 51376;

  /// What a stored text of `length` bytes costs.
  static std::size_t costOf(std::size_t length) { return (length + 3) & ~std::size_t{1}; }

  /// Takes room for a text of `length` bytes, or raises the text-store failure.
  void storeText(std::size_t length) { take(costOf(length)); }
  void releaseText(std::size_t length) { give(costOf(length)); }

  /// Takes or gives back the room of a file buffer.
  void take(std::size_t bytes) {
    if (bytes > kSize - used_) full();
    used_ += bytes;
  }
  void give(std::size_t bytes);

  std::size_t used() const { return used_; }

 private:
  [[noreturn]] static void full();

  std::size_t used_ = 0;
};

/// Raises the illegal-call failure when a text would be longer than the limit.
void checkTextLength(std::size_t length);

}  // namespace almanac
