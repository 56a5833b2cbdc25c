// The cases that give files, links or pipes to another user, which only root
// can do; as another user they are skipped.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

namespace almanac::test {

inline bool runningAsRoot() { return geteuid() == 0; }

inline constexpr const char* kNeedsRoot = "needs root, to give files, links or pipes to another user";

/// A fixture whose every case is skipped unless the tests run as root.
template <typename Base = testing::Test>
class RootOnly : public Base {
 protected:
  void SetUp() override {
    if (!runningAsRoot()) GTEST_SKIP() << kNeedsRoot;
    Base::SetUp();
  }
};

}  // namespace almanac::test
