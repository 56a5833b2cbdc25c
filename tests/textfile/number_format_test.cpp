/*
 * Checks how integers and floats are written: a blank or minus sign in front, a blank behind, and
 * at most seven significant digits.
 */
#include "textfile/number_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace almanac {
namespace {

TEST(NumberFormat, WholeNumbers) {
  // The smallest value is written as a subtraction because 2147483648, which the minus sign would
  // be applied to, does not fit in a 32-bit int.
  const std::pair<std::int32_t, std::string> cases[] = {
      {45, " 45 "},         {-3, "-3 "},           {0, " 0 "},
      {315, " 315 "},       {7, " 7 "},            {-32768, "-32768 "},
      {2147483647, " 2147483647 "}, {-2147483647 - 1, "-2147483648 "},
  };
  for (const auto& [value, bytes] : cases) EXPECT_EQ(formatNumber(value), bytes) << value;
}

TEST(NumberFormat, Reals) {
  // A fraction stays plain while seven decimals hold it: 1E-7 does, but 1.5E-7 would need eight
  // and takes an exponent. Likewise 1234567 stays plain and the eight digits of 12345678 do not.
  const std::pair<float, std::string> cases[] = {
      {0.25f, " .25 "},
      {0.5f, " .5 "},
      {1E7f, " 1E+07 "},
      {1234567.0f, " 1234567 "},
      {12345678.0f, " 1.234568E+07 "},
      {-0.5f, "-.5 "},
      {45.0f, " 45 "},
      {0.001f, " .001 "},
      {0.0f, " 0 "},
      {-0.0f, " 0 "},
      {-315.0f, "-315 "},
      {0.1f, " .1 "},
      {3.14159274f, " 3.141593 "},
      {1E-7f, " .0000001 "},
      {1.5E-7f, " 1.5E-07 "},
      {0.1234567f, " .1234567 "},
      {0.01234567f, " 1.234567E-02 "},
      {1E-8f, " 1E-08 "},
      {3.4E+38f, " 3.4E+38 "},
      {-1E+10f, "-1E+10 "},
      {123.456f, " 123.456 "},
      {9999999.0f, " 9999999 "},
      // A five in the eighth digit rounds up, even when nothing follows it.
      {1234566.5f, " 1234567 "},
      {-1234566.5f, "-1234567 "},
      {12345665.0f, " 1.234567E+07 "},
      // Stored as 9.99999977648E-03 and so on: the rounding carries.
      {0.01f, " .01 "},
      {1E-4f, " .0001 "},
      {1E-5f, " .00001 "},
      {1E+11f, " 1E+11 "},
  };
  for (const auto& [value, bytes] : cases) EXPECT_EQ(formatNumber(value), bytes) << value;
}

}  // namespace
}  // namespace almanac
