/*
 * Raises the store's failures and stops the used count at 0 when more is given back than taken.
 */
#include "textfile/text_store.h"

#include "host/failure.h"

namespace almanac {

void TextStore::full() { fail(FailureKind::OutOfStringSpace); }

void TextStore::give(std::size_t bytes) { used_ = bytes > used_ ? 0 : used_ - bytes; }

void checkTextLength(std::size_t length) {
  if (length > kTextLimit) fail(FailureKind::IllegalCall);
}

}  // namespace almanac
