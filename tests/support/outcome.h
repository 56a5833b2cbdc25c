// What an operation gives, or the failure it raises, as one text that a
// table of cases can hold.
#pragma once

#include <string>
#include <type_traits>

#include "host/failure.h"

namespace almanac::test {

const std::string kDone = "done";

/// The operation's result (kDone when it gives none), or "fail: " and the
/// failure's message.
template <typename Operation>
std::string outcomeOf(Operation operation) {
  try {
    if constexpr (std::is_void_v<decltype(operation())>) {
      operation();
      return kDone;
    } else {
      return std::string(operation());
    }
  } catch (const Failure& failure) {
    return "fail: " + std::string(failure.message());
  }
}

}  // namespace almanac::test
