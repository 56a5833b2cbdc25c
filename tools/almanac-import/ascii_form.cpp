#include "almanac-import/ascii_form.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "host/dos/file_name.h"

namespace almanac::importer {
namespace {

struct Form {
  char32_t codePoint;
  std::string_view ascii;
};

/// Forms longer than a letter, and punctuation; sorted by code point.
constexpr std::array<Form, 67> kForms{{
    {0x00A6, "|"},  {0x00A8, "\""},  {0x00A9, "(C)"},  {0x00AE, "(R)"}, {0x00AF, "-"},   {0x00B3, "3"},
    {0x00B4, "'"},  {0x00B8, ","},   {0x00B9, "1"},    {0x00BE, "3/4"}, {0x00C6, "AE"},  {0x00D7, "x"},
    {0x00DE, "Th"}, {0x00DF, "ss"},  {0x00E6, "ae"},   {0x00F7, "/"},   {0x00FE, "th"},  {0x0132, "IJ"},
    {0x0133, "ij"}, {0x0149, "'n"},  {0x0152, "OE"},   {0x0153, "oe"},  {0x0218, "S"},   {0x0219, "s"},
    {0x021A, "T"},  {0x021B, "t"},   {0x0401, "Yo"},   {0x0404, "Ye"},  {0x0406, "I"},   {0x0407, "Yi"},
    {0x0451, "yo"}, {0x0454, "ye"},  {0x0456, "i"},    {0x0457, "yi"},  {0x0490, "G"},   {0x0491, "g"},
    // The letters Kazakh adds to Cyrillic.
    {0x0492, "Gh"}, {0x0493, "gh"},  {0x049A, "Q"},    {0x049B, "q"},   {0x04A2, "Ng"},  {0x04A3, "ng"},
    {0x04AE, "U"},  {0x04AF, "u"},   {0x04B0, "U"},    {0x04B1, "u"},   {0x04BA, "H"},   {0x04BB, "h"},
    {0x04D8, "A"},  {0x04D9, "a"},   {0x04E8, "O"},    {0x04E9, "o"},
    {0x2010, "-"},  {0x2011, "-"},   {0x2012, "-"},    {0x2013, "-"},   {0x2014, "--"},  {0x2018, "'"},
    {0x2019, "'"},  {0x201C, "\""},  {0x201D, "\""},   {0x201E, "\""},  {0x2026, "..."}, {0x2032, "'"},
    {0x2033, "\""}, {0x20AC, "EUR"}, {0x2122, "(TM)"},
}};

/// The base letters of U+00C0 to U+017F, one a code point; '?' where kForms
/// has the form.
constexpr std::string_view kLatinBases =
    "AAAAAA?CEEEEIIIIDNOOOOO?OUUUUY??aaaaaa?ceeeeiiiidnooooo?ouuuuy?y"
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIi??JjKkkLlLlLlL"
    "lLlNnNnNn?NnOoOoOo??RrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";
constexpr char32_t kFirstLatin = 0x00C0;

/// The capital Cyrillic letters U+0410 to U+042F; the small ones follow them
/// at U+0430 with the same forms in small letters.
constexpr std::array<std::string_view, 32> kCyrillicCapitals{
    "A", "B", "V", "G", "D", "E",  "Zh", "Z",  "I",  "Y",    "K", "L", "M", "N", "O",  "P",
    "R", "S", "T", "U", "F", "Kh", "Ts", "Ch", "Sh", "Shch", "",  "Y", "",  "E", "Yu", "Ya"};
constexpr char32_t kFirstCyrillic = 0x0410;

std::string cyrillicForm(char32_t codePoint) {
  std::size_t index = codePoint - kFirstCyrillic;
  if (index < kCyrillicCapitals.size()) return std::string(kCyrillicCapitals[index]);
  return lowerCase(kCyrillicCapitals[index - kCyrillicCapitals.size()]);
}

}  // namespace

std::string asciiFormOf(char32_t codePoint) {
  auto form = std::lower_bound(kForms.begin(), kForms.end(), codePoint,
                               [](const Form& entry, char32_t wanted) { return entry.codePoint < wanted; });
  if (form != kForms.end() && form->codePoint == codePoint) return std::string(form->ascii);
  if (codePoint >= kFirstLatin && codePoint < kFirstLatin + kLatinBases.size())
    return std::string(1, kLatinBases[codePoint - kFirstLatin]);
  if (codePoint >= kFirstCyrillic && codePoint < kFirstCyrillic + 2 * kCyrillicCapitals.size())
    return cyrillicForm(codePoint);
  if (codePoint >= 0x0300 && codePoint <= 0x036F) return "";  // combining marks: the letter stays
  if (codePoint >= 0x2000 && codePoint <= 0x200A) return " ";
  return "?";
}

}  // namespace almanac::importer
