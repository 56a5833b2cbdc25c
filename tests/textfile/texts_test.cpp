/*
 * Checks cutting, joining and comparing texts, then the store that charges for their room. The
 * cuts are kept as callables and run by outcomeOf, so a refusal stands in the same table as a
 * result.
 */
#include "textfile/texts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/outcome.h"
#include "textfile/text_store.h"

namespace almanac {
namespace {

using test::outcomeOf;

const std::string kIllegal = "fail: Illegal function call";

TEST(Texts, CutsTexts) {
  struct Cut {
    std::function<std::string()> operation;
    std::string result;
  };
  // Positions count from 1, so midText("abcde", 2, 3) starts at b. Asking for more than there is
  // gives what is there, while a negative count or position 0 fails.
  const Cut cuts[] = {
      {[] { return leftText("abc", 2); }, "ab"},
      {[] { return leftText("abc", 0); }, ""},
      {[] { return leftText("abc", 9); }, "abc"},
      {[] { return leftText("abc", -1); }, kIllegal},
      {[] { return rightText("abc", 2); }, "bc"},
      {[] { return rightText("abc", 0); }, ""},
      {[] { return rightText("abc", 9); }, "abc"},
      {[] { return rightText("abc", -1); }, kIllegal},
      {[] { return midText("abcde", 2, 3); }, "bcd"},
      {[] { return midText("abcde", 4, 9); }, "de"},
      {[] { return midText("abcde", 5, 1); }, "e"},
      {[] { return midText("abc", 4, 1); }, ""},
      {[] { return midText("abc", 6, 1); }, ""},
      {[] { return midText("abc", 1, 0); }, ""},
      {[] { return midText("abc", 0, 1); }, kIllegal},
      {[] { return midText("abc", 1, -1); }, kIllegal},
      {[] { return joinTexts("B0704", "x\x1b\xff"); }, "B0704x\x1b\xff"},
      {[] { return joinTexts(std::string(kTextLimit - 1, 'a'), "b").substr(kTextLimit - 2); }, "ab"},
      {[] { return joinTexts(std::string(kTextLimit, 'a'), "b"); }, kIllegal},
  };
  for (std::size_t i = 0; i < std::size(cuts); ++i)
    EXPECT_EQ(outcomeOf(cuts[i].operation), cuts[i].result) << "case " << i;
}

TEST(Texts, ComparesBytes) {
  EXPECT_TRUE(textsEqual("C0704 ", "C0704 "));
  EXPECT_FALSE(textsEqual("C0704", "C0704 "));
  EXPECT_FALSE(textsEqual("Today", "TODAY"));
  EXPECT_TRUE(textsEqual("", ""));
  // The explicit length 3 brings the byte behind the zero into the comparison.
  EXPECT_TRUE(textsEqual(std::string("a\0b", 3), std::string("a\0b", 3)));
  EXPECT_FALSE(textsEqual(std::string("a\0b", 3), std::string("a\0c", 3)));
}

TEST(TextStore, ChargesEachTextItsLengthPlusTwoRoundedToEven) {
  // Length 3 makes 5 with the two added, rounded up to 6; an empty text still costs 2.
  const std::pair<std::size_t, std::size_t> costs[] = {{0, 2}, {1, 4}, {2, 4}, {3, 6}, {kTextLimit, 32770}};
  for (const auto& [length, cost] : costs) EXPECT_EQ(TextStore::costOf(length), cost) << length;
}

TEST(TextStore, RefusesWhatDoesNotFit) {
  TextStore store;
  // This text is charged kSize - 4, and a 1-byte text costs 1 + 2 rounded to 4, so the two fill
  // the store exactly.
  store.storeText(TextStore::kSize - 2 - 4);  // all but the room of one 1-byte text
  store.storeText(1);
  EXPECT_EQ(store.used(), TextStore::kSize);
  EXPECT_EQ(outcomeOf([&] { store.storeText(0); }), "fail: Out of string space");
  store.releaseText(1);
  // The release gave back 4, so 5 must fail, and must charge nothing, or the next take would not
  // fit.
  EXPECT_EQ(outcomeOf([&] { store.take(5); }), "fail: Out of string space");
  store.take(4);
  EXPECT_EQ(store.used(), TextStore::kSize);
}

}  // namespace
}  // namespace almanac
