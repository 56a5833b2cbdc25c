#include "textfile/text_store.h"

#include "host/failure.h"

namespace almanac {

void TextStore::take(std::size_t bytes) {
  if (bytes > kSize - used_) fail(FailureKind::OutOfStringSpace);
  used_ += bytes;
}

void TextStore::give(std::size_t bytes) { used_ = bytes > used_ ? 0 : used_ - bytes; }

void checkTextLength(std::size_t length) {
  if (length > kTextLimit) fail(FailureKind::IllegalCall);
}

}  // namespace almanac
