/*
 * Checks that midText gives an empty text past the end.
 */
#include <gtest/gtest.h>

#include "run/failure.h"
#include "run/texts.h"

namespace almanac {
namespace {

TEST(Texts, MidBeyondTheEndIsEmpty) { EXPECT_EQ(midText("abc", 6, 1), ""); }

}  // namespace
}  // namespace almanac
