/*
 * Feeds byte strings through a ByteInput to the field and line readers and compares what comes
 * back, failures included, as plain text. A table case pairs its bytes with a sequence of reads
 * made on one input, so a read starts where the one before it stopped. The cases are replayed with
 * several buffer and piece sizes, because a result must not depend on where a refill falls. The
 * reader that takes all lines at once is then held against the one that takes them singly.
 */
#include "textfile/field_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "textfile/byte_input.h"
#include "support/outcome.h"
#include "textfile/text_store.h"
#include "support/named_case.h"

namespace almanac {
namespace {

using namespace std::string_literals;

/// How the bytes reach the reader: the buffer's size and the most bytes one
/// refill serves. Small pieces put a buffer boundary between any two bytes.
struct Feed {
  std::size_t bufferSize;
  std::size_t piece;
};
// With 512 and 512 a short case arrives in one refill; with pieces of 1 each byte comes in a
// refill of its own.
const Feed kFeeds[] = {{512, 512}, {512, 1}, {512, 2}, {512, 3}, {500, 500}, {1, 1}, {3, 3}};

// The input owns its bytes: they move into the refill function, which also keeps its own position,
// so two inputs made from the same string advance separately.
ByteInput inputOf(std::string bytes, Feed feed) {
  return ByteInput(feed.bufferSize, [bytes = std::move(bytes), feed, at = std::size_t{0}](
                                        char* buffer, std::size_t size) mutable {
    // The smallest of the buffer's size, the piece and what is left. Five bytes in pieces of 3
    // come as 3, then 2, then 0 once the bytes are used up.
    std::size_t count = std::min({size, feed.piece, bytes.size() - at});
    bytes.copy(buffer, count, at);
    at += count;
    return count;
  });
}

enum class Read { Text, Integer, Long, Line, AtEnd };

const std::string kEnd = "<end>";
const std::string kMore = "<more>";
const std::string kPastEnd = "fail: Input past end of file";

/// What one read gives, as text: the field or line, the number in decimal,
/// kEnd or kMore for the end test, or "fail: " and the failure's message.
std::string perform(ByteInput& in, Read read) {
  // A failed read becomes a text like any other, so a case can go on reading after it, as
  // CtrlZEndsFields does with two failures in a row.
  return test::outcomeOf([&]() -> std::string {
    switch (read) {
      case Read::Text: return readTextField(in);
      case Read::Integer: return std::to_string(readIntegerField(in));
      case Read::Long: return std::to_string(readLongField(in));
      case Read::Line: return readLine(in);
      case Read::AtEnd: return in.atEnd() ? kEnd : kMore;
    }
    return "unknown read";
  });
}

struct ReadCase : e2e::NamedCase {
  std::string bytes;
  std::vector<std::pair<Read, std::string>> reads;
};

using enum Read;

// The s suffix in ByteZeroDropped keeps the bytes after the first zero, and "\x1a" stands apart
// from "cd" because c and d would otherwise be read as more hex digits. A carriage return ends a
// line alone or with a line feed after it, but not directly behind a line feed: "ab\n\rcd" is one
// line.
const ReadCase kReadCases[] = {
    {"UnquotedCommaSplits", "a,b\r\n", {{Text, "a"}, {Text, "b"}, {AtEnd, kEnd}}},
    {"QuotedCommaStays", "\"a,b\",c\r\n", {{Text, "a,b"}, {Text, "c"}, {AtEnd, kEnd}}},
    {"QuotedThenBlanksThenComma", "\"ab\"  ,cd\r\n", {{Text, "ab"}, {Text, "cd"}, {AtEnd, kEnd}}},
    {"QuotedThenBlanksThenLineEnd", "\"ab\"  \r\ncd", {{Text, "ab"}, {AtEnd, kMore}, {Text, "cd"}, {AtEnd, kEnd}}},
    {"QuotedThenBlanksThenOtherByte", "\"ab\"  cd,ef", {{Text, "ab"}, {Text, "cd"}, {Text, "ef"}, {AtEnd, kEnd}}},
    {"QuotedKeepsBlanksAndLineEnds", "  \" a\r\nb \"\r\n", {{Text, " a\r\nb "}, {AtEnd, kEnd}}},
    {"QuotedWithoutClosingQuote", "\"ab,cd\r\n", {{Text, "ab,cd\r\n"}, {AtEnd, kEnd}}},
    {"QuoteAfterTabEndsAtComma", "\t\"a b\" c,d", {{Text, "a b"}, {Text, "d"}}},
    {"LeadingBlanksAndTabsGoTrailingTabStays", "  \t ab\t  ,x\r\n", {{Text, "ab\t"}, {Text, "x"}}},
    {"InnerBlanksStay", "a  b ,c", {{Text, "a  b"}, {Text, "c"}}},
    {"EmptyFieldsBetweenCommas", ",,x", {{Text, ""}, {Text, ""}, {Text, "x"}}},
    {"LoneLineFeedDroppedInText", "ab\ncd\n\ref,g\r\n", {{Text, "abcdef"}, {Text, "g"}, {AtEnd, kEnd}}},
    {"LoneLineFeedKeptInNumber", "1\n2\n\r3,4\r\n", {{Integer, "123"}, {Integer, "4"}, {AtEnd, kEnd}}},
    {"LoneLineFeedKeptInLine", "ab\n\rcd\r\nef", {{Line, "ab\n\rcd"}, {Line, "ef"}, {AtEnd, kEnd}}},
    {"ByteZeroDropped", "a\0b,1\0" "2\r\nc\0d\r\n\0"s, {{Text, "ab"}, {Integer, "12"}, {Line, "cd"}, {AtEnd, kEnd}}},
    {"CtrlZEndsFields", "ab,\x1a" "cd\r\n", {{Text, "ab"}, {AtEnd, kEnd}, {Text, kPastEnd}, {Line, kPastEnd}}},
    {"CtrlZAfterLineEnd", "ab\r\n\x1a" "cd\r\n", {{Line, "ab"}, {AtEnd, kEnd}, {Line, kPastEnd}}},
    {"CtrlZInsideLine", "ab\x1a" "cd\r\n", {{Line, "ab"}, {AtEnd, kEnd}}},
    {"LastLineWithoutLineEnd", "ab\r\ncd", {{Line, "ab"}, {AtEnd, kMore}, {Line, "cd"}, {AtEnd, kEnd}}},
    {"LastFieldWithoutLineEnd", "ab,cd", {{Text, "ab"}, {Text, "cd"}, {AtEnd, kEnd}}},
    {"EmptyFile", "",
     {{AtEnd, kEnd}, {Text, kPastEnd}, {Integer, kPastEnd}, {Long, kPastEnd}, {Line, kPastEnd}}},
    {"OnlyBlanksIsNoField", "   ", {{AtEnd, kMore}, {Text, kPastEnd}}},
    {"OnlyBlanksIsALine", "   ", {{Line, "   "}, {AtEnd, kEnd}}},
    {"LoneCarriageReturnEndsLine", "ab\rcd\r\n", {{Line, "ab"}, {Line, "cd"}, {AtEnd, kEnd}}},
    {"LoneCarriageReturnEndsField", "ab\rcd", {{Text, "ab"}, {Text, "cd"}}},
    {"LineFeedOnlyFileIsOneLine", "ab\ncd\nef\n", {{Line, "ab\ncd\nef\n"}, {AtEnd, kEnd}}},
    {"LineKeepsEverything", " \"a\", b\t \r\n", {{Line, " \"a\", b\t "}, {AtEnd, kEnd}}},
    {"EmptyLineAsTextAndAsNumber", "\r\n\r\nx",
     {{AtEnd, kMore}, {Text, ""}, {Integer, "0"}, {Text, "x"}, {AtEnd, kEnd}}},
    {"EmptyLineStillToCome", "a\r\n\r\n", {{Line, "a"}, {AtEnd, kMore}, {Line, ""}, {AtEnd, kEnd}}},
    {"TwoNumbersSplitByBlank", "12 34\r\n", {{Integer, "12"}, {Integer, "34"}, {AtEnd, kEnd}}},
    {"BlanksThenCommaAfterNumber", "12  ,34", {{Integer, "12"}, {Integer, "34"}, {AtEnd, kEnd}}},
    {"BlanksThenLineEndAfterNumber", "12 \r\n34", {{Integer, "12"}, {Integer, "34"}, {AtEnd, kEnd}}},
    {"RestOfNumberFieldIgnored", "12abc,x", {{Integer, "12"}, {Text, "x"}}},
    {"LettersReadAsZero", "abc,-x\r\n", {{Integer, "0"}, {Long, "0"}, {AtEnd, kEnd}}},
    {"LongBeyondThirtyTwoBitsIsClamped", "99999999999,-99999999999,40000\r\n",
     {{Long, "2147483647"}, {Long, "-2147483648"}, {Long, "40000"}}},
    {"FieldThenRestOfLine", "a, b,c\r\nd", {{Text, "a"}, {Line, " b,c"}, {Line, "d"}}},
};

class ReadingTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadingTest, GivesTheSameReadsForEveryBufferBoundary) {
  const ReadCase& c = GetParam();
  for (Feed feed : kFeeds) {
    SCOPED_TRACE("buffer " + std::to_string(feed.bufferSize) + ", pieces of " + std::to_string(feed.piece));
    // Reading uses the bytes up, so each feed needs a fresh input.
    ByteInput in = inputOf(c.bytes, feed);
    for (std::size_t i = 0; i < c.reads.size(); ++i)
      EXPECT_EQ(perform(in, c.reads[i].first), c.reads[i].second) << "read " << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(FieldReader, ReadingTest, ::testing::ValuesIn(kReadCases),
                         e2e::caseName<ReadCase>);

/// The lines the reads of a file's end test and line read give, one after
/// the other, until the end or a failure.
std::vector<std::string> linesOneByOne(ByteInput& in) {
  std::vector<std::string> lines;
  while (perform(in, Read::AtEnd) == kMore) {
    lines.push_back(perform(in, Read::Line));
    // The failure stays as the last entry, the same shape linesAllAtOnce gives, so the two lists
    // can be compared even when a line is too long.
    if (lines.back().starts_with("fail: ")) break;
  }
  return lines;
}

std::vector<std::string> linesAllAtOnce(ByteInput& in) {
  std::vector<std::string> lines;
  // Each line is copied into a string of its own, as a view need not outlive the callback. Lines
  // delivered before a failure stay in the list.
  std::string failure = test::outcomeOf([&] { readLines(in, [&](std::string_view line) { lines.emplace_back(line); }); });
  if (failure != test::kDone) lines.push_back(failure);
  return lines;
}

TEST(FieldReader, ReadsAllLinesAsLineByLine) {
  std::vector<std::string> files{"ab\r\0\ncd\r\n"s, "ab\r\r\ncd\n\r\n", "\r\n\r\n", "a\tb\x1b[0m\r\nc\r", "ab\r"};
  for (const ReadCase& c : kReadCases) files.push_back(c.bytes);
  std::string month;
  // The 300 lines make 4990 bytes, so even the 512-byte buffers must be refilled in the middle of
  // lines.
  for (int i = 0; i < 300; ++i) month += "B0704 entry " + std::to_string(i) + "\r\n";
  files.push_back(month);
  std::vector<Feed> feeds(std::begin(kFeeds), std::end(kFeeds));
  // Large enough to take the longest file below, two texts near the limit, in a single refill.
  feeds.push_back({70000, 70000});
  // The first line just fits and the second is one byte too long, so both readers must end with
  // the failure and not reach the z.
  files.push_back(std::string(kTextLimit, 'x') + "\r\n" + std::string(kTextLimit + 1, 'y') + "\r\nz");
  for (const std::string& bytes : files) {
    for (Feed feed : feeds) {
      ByteInput one = inputOf(bytes, feed), all = inputOf(bytes, feed);
      EXPECT_EQ(linesAllAtOnce(all), linesOneByOne(one)) << "buffer " << feed.bufferSize << ", pieces of " << feed.piece;
    }
  }
}

struct NumberCase {
  std::string field;
  std::string value;  // the value in decimal, or the failure
};

// Halves round to the even neighbour (2.5 gives 2, 3.5 gives 4), and the range is tested after
// rounding: -32768.4 becomes -32768 and fits, 32767.5 becomes 32768 and overflows. Digits stop at
// the first one that does not belong, so &H1G is 1; & without a letter is octal, so &17 is 8 + 7 =
// 15.
const NumberCase kNumberCases[] = {
    {"&H1F", "31"},       {"&h1f", "31"},        {"&H1G", "1"},        {"&O17", "15"},
    {"&o17", "15"},       {"&17", "15"},         {"&8", "0"},          {"&H", "0"},
    {"1E3", "1000"},      {"1e3", "1000"},       {"1D3", "1000"},      {"1d+3", "1000"},
    {"15E-1", "2"},       {"1.5E+2", "150"},     {"1E", "1"},          {"1E+", "1"},
    {"+7", "7"},          {"-7", "-7"},          {"-", "0"},           {".5", "0"},
    {"1.5", "2"},         {"2.5", "2"},          {"3.5", "4"},         {"-2.5", "-2"},
    {"-3.5", "-4"},       {"2.4999", "2"},       {"1\t0", "10"},       {"\t-\t1\t2", "-12"},
    {"007", "7"},         {"32767", "32767"},    {"-32768", "-32768"}, {"-32768.4", "-32768"},
    {"40000", "fail: Overflow"},                 {"32768", "fail: Overflow"},
    {"-32769", "fail: Overflow"},                {"32767.5", "fail: Overflow"},
    {"1E5", "fail: Overflow"},                   {"1E400", "fail: Overflow"},
};

TEST(FieldReader, ReadsIntegerFields) {
  for (const NumberCase& c : kNumberCases) {
    ByteInput in = inputOf(c.field + "\r\nnext", {512, 512});
    EXPECT_EQ(perform(in, Read::Integer), c.value) << "field \"" << c.field << "\"";
    // The field must be used up to its line end even when its value overflows, or this read would
    // return the rest of it.
    EXPECT_EQ(perform(in, Read::Line), "next") << "field \"" << c.field << "\"";
  }
}

TEST(FieldReader, TextsUpToTheLimitAndNoLonger) {
  struct LongCase {
    Read read;
    std::string open, close;
  };
  // The limit counts the text alone: the quoted case passes with two quotes around a text of full
  // length.
  const LongCase cases[] = {{Read::Line, "", "\r\n"}, {Read::Text, "", ","}, {Read::Text, "\"", "\","}};
  for (const LongCase& c : cases) {
    std::string longest(kTextLimit, 'x');
    ByteInput fits = inputOf(c.open + longest + c.close + "y", {512, 512});
    EXPECT_EQ(perform(fits, c.read), longest);
    EXPECT_EQ(perform(fits, c.read), "y");
    ByteInput tooLong = inputOf(c.open + longest + "x" + c.close, {512, 512});
    EXPECT_EQ(perform(tooLong, c.read), "fail: Out of string space") << "opened with \"" << c.open << "\"";
  }
}

TEST(FieldReader, WholeNumbersHaveTheValuesTheLibraryGivesThem) {
  // Up to 15 digits a number is added up digit by digit; past them, the
  // library reads it.
  for (const char* field : {"0", "-0", "+0", "7", "-7", "007", "-32768", "123456789012345", "-999999999999999",
                            "+000000000000001", "1234567890123456", "-9007199254740993", "99999999999999999999"}) {
    double value = numberValue(field);
    double expected = std::strtod(field, nullptr);
    EXPECT_EQ(value, expected) << field;
    // Negative and positive zero compare equal, so "-0" needs its sign checked apart.
    EXPECT_EQ(std::signbit(value), std::signbit(expected)) << field;
  }
}

}  // namespace
}  // namespace almanac
