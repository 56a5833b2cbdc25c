/*
 * Writes a number with a sign place in front, blank unless negative, and one blank behind. A float
 * is first rounded to at most seven significant digits and a power of ten, from which either the
 * fixed or the exponent form is built.
 */
#include "run/number_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace almanac {
namespace {

constexpr int kSignificantDigits = 7;

std::string signOf(bool negative) { return negative ? "-" : " "; }

// The value is `digits` times ten to the `e`: "125" with -1 gives "12.5", "5" with -2 gives ".05",
// with no zero before the point.
std::string fixedForm(const std::string& digits, int e) {
  int n = static_cast<int>(digits.size());
  if (n + e > 0) {
    if (e >= 0) return digits + std::string(static_cast<std::size_t>(e), '0');
    return digits.substr(0, static_cast<std::size_t>(n + e)) + "." +
           digits.substr(static_cast<std::size_t>(n + e));
  }
  return "." + std::string(static_cast<std::size_t>(-(n + e)), '0') + digits;
}

std::string exponentForm(const std::string& digits, int firstPower) {
  std::string text = digits.substr(0, 1);
  if (digits.size() > 1) text += "." + digits.substr(1);
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "E%c%02d", firstPower < 0 ? '-' : '+', std::abs(firstPower));
  return text + exponent;
}

}  // namespace

std::string formatNumber(std::int32_t value) {
  // Widened first, as -2147483648 has no positive counterpart in 32 bits.
  std::int64_t magnitude = std::llabs(static_cast<std::int64_t>(value));
  return signOf(value < 0) + std::to_string(magnitude) + " ";
}

std::string formatNumber(float value) {
  // Infinity and NaN must leave here: their text has no 'e' to end the loop below.
  if (value == 0 || !std::isfinite(value)) return " 0 ";
  // "d.dddddde+XX": seven significant digits, rounded.
  char scientific[32];
  std::snprintf(scientific, sizeof scientific, "%.*e", kSignificantDigits - 1,
                std::fabs(static_cast<double>(value)));
  std::string digits;
  const char* p = scientific;
  for (; *p != 'e'; ++p)
    if (*p != '.') digits += *p;
  int firstPower = std::atoi(p + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  int e = firstPower - static_cast<int>(digits.size()) + 1;
  int n = static_cast<int>(digits.size());
  // 1000000 (n 1, e 6) stays fixed; 10000000 (n 1, e 7) would need eight digits and becomes
  // "1E+07".
  bool fixed = e >= -7 && e <= 7 && n + e <= kSignificantDigits;
  return signOf(value < 0) + (fixed ? fixedForm(digits, e) : exponentForm(digits, firstPower)) + " ";
}

}  // namespace almanac
