#include "textfile/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace almanac {
namespace {

constexpr int kSignificantDigits = 7;

std::string signOf(bool negative) { return negative ? "-" : " "; }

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

/// The first seven significant digits of `magnitude`, rounded up when the
/// eighth is 5 or more (also when nothing follows it, unlike printf's
/// rounding to even); gives the power of ten of the first digit.
int roundedDigits(float magnitude, std::string& digits) {
  // Every float has fewer than 120 significant digits, so these are exact.
  char exact[160];
  std::snprintf(exact, sizeof exact, "%.119e", static_cast<double>(magnitude));
  const char* p = exact;
  for (; *p != 'e'; ++p)
    if (*p != '.') digits += *p;
  int firstPower = std::atoi(p + 1);
  bool roundUp = digits[kSignificantDigits] >= '5';
  digits.resize(kSignificantDigits);
  if (!roundUp) return firstPower;
  std::size_t i = digits.size();
  while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
  if (i > 0) {
    ++digits[i - 1];
    return firstPower;
  }
  digits[0] = '1';  // 9999999 carried into 10000000
  return firstPower + 1;
}

}  // namespace

std::string formatNumber(std::int32_t value) {
  char text[16] = {value < 0 ? '-' : ' '};
  char* end = std::to_chars(text + 1, text + sizeof text - 1, std::llabs(static_cast<std::int64_t>(value))).ptr;
  *end++ = ' ';
  return std::string(text, end);
}

std::string formatNumber(float value) {
  if (value == 0 || !std::isfinite(value)) return " 0 ";
  // Whole values of up to seven digits read as whole numbers; the page
  // script's y values are all such, and the exact digits below are dear.
  if (std::fabs(value) < 1e7f && value == std::trunc(value)) return formatNumber(static_cast<std::int32_t>(value));
  std::string digits;
  int firstPower = roundedDigits(std::fabs(value), digits);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  int e = firstPower - static_cast<int>(digits.size()) + 1;
  int n = static_cast<int>(digits.size());
  bool fixed = e >= -7 && e <= 7 && n + e <= kSignificantDigits;
  return signOf(value < 0) + (fixed ? fixedForm(digits, e) : exponentForm(digits, firstPower)) + " ";
}

}  // namespace almanac
