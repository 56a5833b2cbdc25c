#include "check/text_checks.h"

#include <gtest/gtest.h>

namespace almanac {
namespace {

struct Reading {
  const char* text;
  int column;  // of the first UTF-8 sequence, from 1; 0: the text is not UTF-8
};

class Utf8Readings : public ::testing::TestWithParam<Reading> {};

TEST_P(Utf8Readings, AreTheLinesWhoseHighBytesAllDecode) {
  std::optional<Utf8Sequence> reading = utf8Reading(GetParam().text);
  EXPECT_EQ(reading ? static_cast<int>(reading->at) + 1 : 0, GetParam().column) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, Utf8Readings,
    ::testing::Values(
        Reading{"B0704 plain", 0}, Reading{"B0704 Zo\xC3\xAB B\xC3\xBCrgi \xF0\x9F\x8E\x89", 9},
        Reading{"E0704 A \xE2\x80\x94 B", 9}, Reading{"B0704 B\xC3\xBCrgi", 8},  // C3 BC inside a word
        Reading{"E0704 25 \xC2\xB0" "C", 10},                                    // a degree sign before a letter
        // Code page 437: box art of which a piece or two make UTF-8, and letters that never do.
        Reading{"B0704 \xDA\xC4\xC4\xBF", 0}, Reading{"B0704 \xC4\xBF", 0}, Reading{"\xC9\xBB", 0},
        Reading{"B0704 \xC0\xC4\xC4\xD9 and \xC4\xBF", 0}, Reading{"B0704 Zo\x89 B\x81rgi", 0},
        Reading{"B0704 Jos\xC3\xA9 \xDA\xC4", 0},  // UTF-8 beside code page 437: not all of it decodes
        // Not well-formed: cut short, overlong, a surrogate, beyond U+10FFFF.
        Reading{"B0704 Zo\xC3", 0}, Reading{"\xE0\x80\x80", 0}, Reading{"\xED\xA0\x80", 0},
        Reading{"\xF4\x90\x80\x80", 0}, Reading{"\xC1\xBF", 0}));

}  // namespace
}  // namespace almanac
