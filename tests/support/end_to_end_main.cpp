// The main of the test programs that run the built programs: without
// libfaketime no run sees the date a test sets, so every test is skipped.
#include <gtest/gtest.h>

#include "support/harness.h"

namespace {

class NeedsFaketime : public testing::Environment {
 public:
  void SetUp() override {
    if (!almanac::e2e::kTools.faketimeLibrary)
      GTEST_SKIP() << "libfaketime was not found when the build was configured";
  }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::AddGlobalTestEnvironment(new NeedsFaketime);
  return RUN_ALL_TESTS();
}
