/*
 * Turns script fields into values, with an empty result for a field that does not fit. Numbers and
 * colour codes lose their framing first, then share one strict digit parser. A colour code is cut
 * out first and its number judged separately.
 */
#include "fxcomp/script_values.h"

#include <charconv>

namespace almanac::fxcomp {
namespace {

constexpr FontShape kFonts[] = {
    {"SYS_8X16", 8, 16, 12},
    {"TINY_6X6", 6, 6, 5},
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

/// The whole of `digits` as a number: digits alone, not too many of them.
std::optional<int> digitsValue(std::string_view digits) {
  // from_chars takes a minus itself, so without the digit test "--3" would lose one sign and come
  // out as 3.
  if (digits.empty() || !isDigit(digits.front())) return std::nullopt;
  int value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Refuses values too large for int and leftovers: "4 5" stops at the blank.
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<int> scriptNumber(std::string_view field) {
  if (!field.empty() && field.back() == ' ') field.remove_suffix(1);
  bool negative = !field.empty() && field.front() == '-';
  if (negative || (!field.empty() && field.front() == ' ')) field.remove_prefix(1);
  std::optional<int> value = digitsValue(field);
  if (value && negative) return -*value;
  return value;
}

std::optional<FontShape> fontNamed(std::string_view name) {
  for (const FontShape& font : kFonts)
    if (font.name == name) return font;
  return std::nullopt;
}

std::string_view colourCodeOf(std::string_view text) {
  if (text.empty() || text.front() != '{') return {};
  std::size_t close = text.find('}');
  if (close == std::string_view::npos) return {};
  return text.substr(0, close + 1);
}

std::optional<int> colourOfCode(std::string_view code) {
  if (code.size() < 3) return std::nullopt;
  std::optional<int> colour = digitsValue(code.substr(1, code.size() - 2));
  // The test for a leading zero refuses "{07}", which would otherwise pass as 7.
  if (!colour || *colour < 1 || *colour > 15 || code[1] == '0') return std::nullopt;
  return colour;
}

}  // namespace almanac::fxcomp
