#include "textfile/field_reader.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

#include "host/failure.h"
#include "textfile/text_store.h"

namespace almanac {
namespace {

constexpr int kEnd = ByteInput::kEnd;

void skipBlanks(ByteInput& in) {
  while (in.peek() == ' ') in.take();
}

void startField(ByteInput& in) {
  skipBlanks(in);
  if (in.atEnd()) fail(FailureKind::PastEndOfFile);
}

void append(std::string& text, std::string_view bytes) {
  // A text longer than the limit cannot be stored.
  if (bytes.size() > kTextLimit - text.size()) fail(FailureKind::OutOfStringSpace);
  text += bytes;
}

void append(std::string& text, int c) {
  if (text.size() >= kTextLimit) fail(FailureKind::OutOfStringSpace);
  text.push_back(static_cast<char>(c));
}

/// Consumes a CR and an LF directly after it.
void takeLineEnd(ByteInput& in) {
  in.take();
  if (in.peek() == '\n') in.take();
}

/// After a quoted text or a blank-ended number: blanks, then a comma or a
/// line end is consumed; any other byte starts the next field.
void takeSeparator(ByteInput& in) {
  skipBlanks(in);
  if (in.peek() == ',') {
    in.take();
  } else if (in.peek() == '\r') {
    takeLineEnd(in);
  }
}

std::string quotedText(ByteInput& in) {
  in.take();
  std::string text;
  for (int c = in.take(); c != kEnd && c != '"'; c = in.take()) append(text, c);
  takeSeparator(in);
  return text;
}

std::string textValue(const std::string& field) {
  std::size_t start = field.find_first_not_of(" \t\n");
  if (start == std::string::npos) return {};
  if (field[start] == '"') {
    std::size_t close = field.find('"', start + 1);
    return field.substr(start + 1, close == std::string::npos ? std::string::npos : close - start - 1);
  }
  std::size_t end = field.find_last_not_of(' ');
  return field.substr(start, end + 1 - start);
}

std::string numberFieldBytes(ByteInput& in) {
  startField(in);
  std::string field;
  while (true) {
    int c = in.peek();
    if (c == kEnd) break;
    if (c == ',') { in.take(); break; }
    if (c == '\r') { takeLineEnd(in); break; }
    if (c == ' ') { takeSeparator(in); break; }
    in.take();
    append(field, c);
    if (c == '\n' && in.peek() == '\r') in.take();
  }
  return field;
}

bool isDigitOf(char c, int base) {
  if (c >= '0' && c <= '9') return c - '0' < base;
  if (base == 16) return (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
  return false;
}

int digitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  return (c | 0x20) - 'a' + 10;
}

double radixValue(const std::string& field, std::size_t i, int base) {
  double value = 0;
  for (; i < field.size() && isDigitOf(field[i], base); ++i) value = value * base + digitValue(field[i]);
  return value;
}

/// The bytes of a decimal number, the skipped tabs, LFs and CRs left out.
class DecimalScan {
 public:
  DecimalScan(const std::string& field, std::size_t start) : field_(field), at_(start) {}
  char peek() {
    while (at_ < field_.size() && (field_[at_] == '\t' || field_[at_] == '\n' || field_[at_] == '\r')) ++at_;
    return at_ < field_.size() ? field_[at_] : '\0';
  }
  void take() { ++at_; }
  bool isDigit() { char c = peek(); return c >= '0' && c <= '9'; }

 private:
  const std::string& field_;
  std::size_t at_;
};

/// The value of `number` when it is a sign and at most 15 digits, which a
/// double holds exactly: what strtod gives for it, at a fraction of the cost.
std::optional<double> shortWholeValue(const std::string& number) {
  bool negative = number[0] == '-';
  std::size_t i = negative || number[0] == '+' ? 1 : 0;
  if (number.size() - i > 15) return std::nullopt;
  double value = 0;
  for (; i < number.size(); ++i) {
    if (number[i] < '0' || number[i] > '9') return std::nullopt;
    value = value * 10 + (number[i] - '0');
  }
  return negative ? -value : value;
}

double decimalValue(const std::string& field, std::size_t start) {
  DecimalScan scan(field, start);
  std::string number;
  if (scan.peek() == '+' || scan.peek() == '-') { number += scan.peek(); scan.take(); }
  bool digits = false;
  while (scan.isDigit()) { number += scan.peek(); scan.take(); digits = true; }
  if (scan.peek() == '.') {
    number += '.';
    scan.take();
    while (scan.isDigit()) { number += scan.peek(); scan.take(); digits = true; }
  }
  if (!digits) return 0;
  char e = static_cast<char>(scan.peek() | 0x20);
  if (e == 'e' || e == 'd') {
    scan.take();
    std::string exponent = "e";
    if (scan.peek() == '+' || scan.peek() == '-') { exponent += scan.peek(); scan.take(); }
    bool exponentDigits = false;
    while (scan.isDigit()) { exponent += scan.peek(); scan.take(); exponentDigits = true; }
    if (exponentDigits) number += exponent;
  }
  if (std::optional<double> whole = shortWholeValue(number)) return *whole;
  return std::strtod(number.c_str(), nullptr);
}

/// The nearest whole number, a half to the even neighbour: the processor's
/// own rounding. Done here rather than by the maths library, which the
/// programs then need not load at every start.
double roundHalfEven(double value) {
  constexpr double kFirstWithoutFraction = 4503599627370496.0;  // 2 to the 52nd
  if (!(std::fabs(value) < kFirstWithoutFraction)) return value;  // whole already, or not a number
  return std::copysign(std::fabs(value) + kFirstWithoutFraction - kFirstWithoutFraction, value);
}

}  // namespace

double numberValue(const std::string& field) {
  std::size_t i = field.find_first_not_of(" \t\n");
  if (i == std::string::npos) return 0;
  if (field[i] == '&') {
    char kind = i + 1 < field.size() ? static_cast<char>(field[i + 1] | 0x20) : '\0';
    if (kind == 'h') return radixValue(field, i + 2, 16);
    if (kind == 'o') return radixValue(field, i + 2, 8);
    return radixValue(field, i + 1, 8);
  }
  return decimalValue(field, i);
}

std::string readTextField(ByteInput& in) {
  startField(in);
  if (in.peek() == '"') return quotedText(in);
  std::string field;
  while (true) {
    int c = in.peek();
    if (c == kEnd) break;
    in.take();
    if (c == ',') break;
    if (c == '\r') {
      if (in.peek() == '\n') in.take();
      break;
    }
    if (c == '\n') {  // an LF of its own is dropped, and a CR right after it
      if (in.peek() == '\r') in.take();
      continue;
    }
    append(field, c);
  }
  return textValue(field);
}

std::int16_t readIntegerField(ByteInput& in) {
  double value = roundHalfEven(numberValue(numberFieldBytes(in)));
  if (!(value >= -32768.0 && value <= 32767.0)) fail(FailureKind::Overflow);
  return static_cast<std::int16_t>(value);
}

std::int32_t readLongField(ByteInput& in) {
  double value = roundHalfEven(numberValue(numberFieldBytes(in)));
  if (std::isnan(value)) return 0;
  constexpr double kLow = std::numeric_limits<std::int32_t>::min();
  constexpr double kHigh = std::numeric_limits<std::int32_t>::max();
  if (value < kLow) return std::numeric_limits<std::int32_t>::min();
  if (value > kHigh) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(value);
}

std::string readLine(ByteInput& in) {
  std::string line;
  readLine(in, line);
  return line;
}

void readLine(ByteInput& in, std::string& line) {
  if (in.atEnd()) fail(FailureKind::PastEndOfFile);
  line.clear();
  bool afterLineFeed = false;
  constexpr std::uint32_t kLineEnds = 1u << '\r' | 1u << '\n';
  while (true) {
    // The bytes up to the next CR or LF are taken a buffer run at a time.
    std::string_view run = in.takeRun(kLineEnds);
    if (!run.empty()) {
      append(line, run);
      afterLineFeed = false;
    }
    int c = in.take();
    if (c == kEnd) break;
    if (c == '\r' && !afterLineFeed) {
      if (in.peek() == '\n') in.take();
      break;
    }
    append(line, c);
    afterLineFeed = c == '\n';
  }
}

}  // namespace almanac
