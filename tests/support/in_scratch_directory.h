// A fixture that runs each test inside a fresh scratch directory, so that
// relative DOS paths reach the real file system there.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "support/harness.h"

namespace almanac::test {

class InScratchDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    char previous[PATH_MAX];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    previous_ = previous;
    ASSERT_EQ(chdir(scratch_.path().c_str()), 0);
  }
  void TearDown() override { ASSERT_EQ(chdir(previous_.c_str()), 0); }

  e2e::Scratch scratch_;

 private:
  std::string previous_;
};

}  // namespace almanac::test
