#include "parser/strings.h"

#include <gmock/gmock.h>

#include "parser_fixture.h"

namespace {

using ::testing::HasSubstr;

// Locals x (-4) and s (string of 80, -86).
class StringTest : public ParserTest {
 protected:
  void SetUp() override {
    ParserTest::SetUp();
    declare();
  }
  void declare() {
    variable("x", TYPE_INTEGER, -4);
    variable("s", TYPE_STRING, -86, false, 80);
    codegen.locals_size = 86;
  }
  void restart(int context = CTX_PROC_BODY) {
    start(context);
    declare();
  }
};

// Characters become strings and strings characters, in the code as well.
TEST_F(StringTest, Conversions) {
  source("\"a\"");
  ExprValue v;
  parse_string(v);
  EXPECT_EQ("LDSTR \"a\"", code());
  EXPECT_EQ(TYPE_STRING, v.type);
  EXPECT_EQ(1, v.length);

  restart();
  source("chr(x)");
  parse_string(v);
  EXPECT_EQ("LDLOCB -4; PUSH; ADRLOC -89; SWAP; STCHR 1", code());
  EXPECT_EQ(0, codegen.temp.in_temporary);

  restart();
  source("\"bc\"");
  parse_char(v);
  EXPECT_EQ("LDLITBYTE 98", code());
  EXPECT_EQ(TYPE_CHAR, v.type);

  restart();
  source("s");
  parse_char(v);
  EXPECT_EQ("ADRLOC -86; INC; INC; LDCHR", code());
}

// The first character of an empty constant string is 0, with a report.
TEST_F(StringTest, EmptyStringToCharacter) {
  restart(CTX_TOP_LEVEL);
  console.report_level = 1;  // so that the run goes on after the report
  source("\"\"");
  ExprValue v;
  parse_expression(v);
  string_to_char(v, true);
  EXPECT_EQ(0, v.value);
  EXPECT_EQ("LDLIT0", code());
  EXPECT_EQ(TYPE_CHAR, v.type);
  EXPECT_THAT(out, HasSubstr("type mismatch error"));
}

TEST_F(StringTest, ConstantStrings) {
  source("\"ab\" + \"cd\"");
  std::string text;
  EXPECT_EQ(4, const_string_into(text));
  EXPECT_EQ("abcd", text);
  EXPECT_EQ(0, code_size());

  restart();
  source("str(12) + \"x\"");
  EXPECT_EQ(3, const_string_length());
}

TEST_F(StringTest, DeclaredLengths) {
  source("255");
  EXPECT_EQ(255, parse_string_length());
  restart();
  source("0");
  EXPECT_EQ(0, parse_string_length());
  // Where errors do not end the run, the length stays one that fits.
  restart();
  console.report_level = 1;
  source("300");
  EXPECT_EQ(255, parse_string_length());
  restart();
  console.report_level = 1;
  source("-1");
  EXPECT_EQ(0, parse_string_length());
}

// Each message at the start of the expression that drew it.
TEST_F(StringTest, Errors) {
  source("x + 1");
  expect_fatal(2, [&] {
    ExprValue v;
    parse_string(v);
  });
  EXPECT_THAT(out, HasSubstr("Error   2302  (1,1)      type mismatch error"));

  restart();
  source("s + \"a\"");
  ExprValue v;
  parse_const_string(v);
  EXPECT_THAT(out, HasSubstr("Error   2212  (1,1)      constant string required"));

  restart();
  source("256");
  expect_fatal(2, [&] { parse_string_length(); });
  EXPECT_THAT(out, HasSubstr("Error   2329  (1,1)      invalid string length"));

  restart();
  source("x");
  expect_fatal(2, [&] { parse_char_value(); });
  EXPECT_THAT(out, HasSubstr("Error   2302  (1,1)      type mismatch error"));
}

}  // namespace
