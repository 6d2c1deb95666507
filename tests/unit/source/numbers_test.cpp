/*
 * Checks the conversion of number text and the decoding of backslash escapes against small tables
 * of input, expected result and characters taken. The number tests also read shared state:
 * numbers.digits_used tells how far the last conversion got, and numbers.digits_limit bounds one
 * conversion and then falls back to 0, so it is set again before each limited call. decode_escape
 * keeps its progress in the caller's cursor instead.
 */
#include "source/numbers.h"

#include "source/lexer.h"
#include "test_support.h"

namespace {

using NumbersTest = CompilerTest;

TEST_F(NumbersTest, ConvertNumberNotations) {
  struct Case {
    // Base 0 lets a prefix or suffix choose the base, so "0x1F" and "1Fh" both give 31.
    int base;
    const char* text;
    std::int32_t value;
    // Counts everything consumed, including blanks, sign, prefix and suffix: "  -42" gives 5.
    int used;
  } cases[] = {
      {0, "123", 123, 3},
      {0, "0x1F", 31, 4},
      {0, "0X1f", 31, 4},
      {0, "1Fh", 31, 3},
      {0, "101b", 5, 4},
      {0, "101B", 5, 4},
      {0, "0FFH", 255, 4},
      {0, "0x", 0, 2},
      {0, "12ab", 1, 2},  // the last "b" asks for binary: only "1" and the suffix
      {0, "1_000", 1, 1},
      {0, "7", 7, 1},  // one character: no prefix or suffix test
      {0, "b", 0, 0},
      {0, "  -42", -42, 5},
      {0, "\t+42", 42, 4},
      {10, " -42", -42, 4},
      {10, "4294967295", -1, 10},
      {10, "2147483648", -2147483647 - 1, 10},
      {10, "-2147483648", -2147483647 - 1, 11},
      {16, "ff", 255, 2},
      {16, "fg", 15, 1},
      {36, "zz", 35 * 36 + 35, 2},
      {1, "19", 19, 2},  // bases outside 2..36 read as decimal
      {37, "19", 19, 2},
      {8, "178", 15, 2},
      {0, "", 0, 0},
  };
  for (const auto& c : cases) {
    std::int32_t value = convert_number(c.base, c.text);
    EXPECT_EQ(c.value, value) << c.text;
    EXPECT_EQ(c.used, numbers.digits_used) << c.text;
  }
}

TEST_F(NumbersTest, WrapsLikeUnsigned32Bits) {
  // 40 nines: the value is the decimal number modulo 2^32.
  std::uint32_t expected = 0;
  // Unsigned arithmetic wraps by definition, where a signed accumulator would overflow with
  // undefined behaviour.
  for (int i = 0; i < 40; ++i) expected = expected * 10u + 9u;
  EXPECT_EQ(static_cast<std::int32_t>(expected), convert_number(10, std::string(40, '9')));
}

TEST_F(NumbersTest, DigitsLimitIsOneShot) {
  numbers.digits_limit = 3;
  EXPECT_EQ(123, convert_number(10, "12345"));
  EXPECT_EQ(3, numbers.digits_used);
  EXPECT_EQ(0, numbers.digits_limit);
  EXPECT_EQ(12345, convert_number(10, "12345"));
  // Blanks count against the limit.
  numbers.digits_limit = 2;
  // The two blanks use up the limit before a digit is reached, hence 0; with one blank, the digit
  // 1 still fits.
  EXPECT_EQ(0, convert_number(10, "  12"));
  EXPECT_EQ(2, numbers.digits_used);
  numbers.digits_limit = 2;
  EXPECT_EQ(1, convert_number(10, " 12"));
  // A prefix or suffix beyond the limit does not count.
  numbers.digits_limit = 1;
  EXPECT_EQ(0, convert_number(0, "0x1F"));
  EXPECT_EQ(1, numbers.digits_used);
  numbers.digits_limit = 2;
  // The "b" lies beyond the limit, so "11" is read as decimal, not as binary 3.
  EXPECT_EQ(11, convert_number(0, "11b"));
  EXPECT_EQ(2, numbers.digits_used);
  numbers.digits_limit = 4;
  // The limit makes "b" the last character seen, so it counts as the suffix and 101 is binary.
  EXPECT_EQ(5, convert_number(0, "101b99"));
  EXPECT_EQ(4, numbers.digits_used);
}

TEST_F(NumbersTest, ParseNumberReportsTextNotUsed) {
  EXPECT_EQ(31, parse_number("0x1F"));
  EXPECT_EQ("", out);
  // The message takes its position from the current token.
  token.line = 4;
  token.column = 9;
  parse_number("12ab");
  EXPECT_EQ("Error   2205  (4,9)      invalid number\n", out);
}

TEST_F(NumbersTest, DecodeEscape) {
  struct Case {
    const char* text;
    int code;
    // The cursor moves on failure too: "\d6" gives -1 after 3 characters.
    int taken;
  } cases[] = {
      {"a", 'a', 1},    {"\\n", 10, 2},    {"\\N", 10, 2},     {"\\a", 7, 2},      {"\\b", 8, 2},
      {"\\t", 9, 2},    {"\\v", 11, 2},    {"\\f", 12, 2},     {"\\r", 13, 2},     {"\\\\", '\\', 2},
      {"\\\"", '"', 2}, {"\\q", 'q', 2},   {"\\Q", 'Q', 2},      {"\\Z", 'Z', 2},   {"\\d065x", 65, 5}, {"\\d300", 300, 5}, {"\\x41", 65, 4},
      {"\\X4a", 74, 4}, {"\\o101", 65, 5}, {"\\o777", 511, 5}, {"\\d6", -1, 3},    {"\\x4", -1, 3},
      {"\\xg1", -1, 2}, {"\\o8", -1, 2},   {"\\", -1, 1},      {"\\d12", -1, 4},   {"\xe9", 0xe9, 1},
  };
  for (const auto& c : cases) {
    std::string_view text(c.text);
    const char* cursor = text.data();
    EXPECT_EQ(c.code, decode_escape(text.data() + text.size(), cursor)) << c.text;
    EXPECT_EQ(c.taken, cursor - text.data()) << c.text;
  }
}

TEST_F(NumbersTest, DecodeEscapeNeverReadsPastTheEnd) {
  // The digits stop at the end even when more bytes follow in memory.
  const char text[] = "\\d1234";
  const char* cursor = text;
  // The end leaves just "\d1" to read, one digit where three are needed.
  EXPECT_EQ(-1, decode_escape(text + 3, cursor));
  EXPECT_LE(cursor, text + 3);
  cursor = text;
  EXPECT_EQ(-1, decode_escape(text + 1, cursor));
  EXPECT_EQ(text + 1, cursor);
  // Nothing left at all: nothing is read.
  cursor = text;
  EXPECT_EQ(-1, decode_escape(text, cursor));
  EXPECT_EQ(text, cursor);
}

}  // namespace
