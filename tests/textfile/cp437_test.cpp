/*
 * Checks that the code page 437 table can be reversed and that its texts turn into UTF-8.
 */
#include "textfile/cp437.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace almanac {
namespace {

TEST(Cp437, EveryByteIsOneCharacterAndBackAgain) {
  std::set<char32_t> characters;
  for (int byte = 0; byte < 256; ++byte) {
    char32_t character = cp437Character(static_cast<unsigned char>(byte));
    characters.insert(character);
    EXPECT_EQ(cp437Byte(character), static_cast<char>(byte)) << byte;
  }
  // A set drops duplicates, so 256 entries prove that no two bytes share a character.
  EXPECT_EQ(characters.size(), 256u);
  EXPECT_EQ(cp437Byte(U'\u0151'), std::nullopt);  // o with double acute is not in it
  EXPECT_EQ(cp437Byte(U'\U0001F600'), std::nullopt);
}

TEST(Cp437, TextsBecomeUtf8) {
  EXPECT_EQ(cp437ToUtf8("Caf\x82 \x80\x9E\xE1\xFB\xC5\xDB\xFF"),
            "Caf\xC3\xA9 \xC3\x87\xE2\x82\xA7\xC3\x9F\xE2\x88\x9A\xE2\x94\xBC\xE2\x96\x88\xC2\xA0");
  // The explicit length 5 keeps the closing zero byte, which a plain C string would lose.
  EXPECT_EQ(cp437ToUtf8(std::string("\x1b[0m\0", 5)), std::string("\x1b[0m\0", 5));
  std::string wide;
  appendUtf8(wide, U'\U0001F600');
  EXPECT_EQ(wide, "\xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace almanac
