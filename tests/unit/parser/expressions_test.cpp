#include "parser/expressions.h"

#include <gmock/gmock.h>

#include <string_view>

#include "parser/strings.h"
#include "parser_fixture.h"

namespace {

using ::testing::HasSubstr;

// Locals x (-4), y (-8), b (Boolean, -12), s (string of 80, -94) and t
// (string of 10, -106); temporaries start below them.
class ExpressionTest : public ParserTest {
 protected:
  void SetUp() override {
    ParserTest::SetUp();
    declare_locals();
  }
  void declare_locals() {
    variable("x", TYPE_INTEGER, -4);
    variable("y", TYPE_INTEGER, -8);
    variable("b", TYPE_BOOLEAN, -12);
    variable("s", TYPE_STRING, -94, false, 80);
    variable("t", TYPE_STRING, -106, false, 10);
    codegen.locals_size = 106;
  }
  void restart(int context = CTX_PROC_BODY) {
    start(context);
    declare_locals();
  }
};

struct Case {
  const char* source;
  const char* code;
};

// Constant operands fold to one literal, with 32-bit wrapping arithmetic.
TEST_F(ExpressionTest, FoldsConstants) {
  const Case cases[] = {
      {"1 + 2 * 3", "LDLITBYTE 7"},
      {"(1 + 2) * 3", "LDLITBYTE 9"},
      {"-7 / 2", "LDLITBYTE -3"},
      {"-7 mod 2", "LDLITBYTE -1"},
      {"1 shl 32", "LDLIT1"},
      {"1 shl 33", "LDLIT1"},
      {"1 shl 31", "LDLITLONG -2147483648"},
      {"1 shl -1", "LDLITLONG -2147483648"},
      {"-8 shr 1", "LDLITBYTE -4"},
      {"-1 shr 40", "LDLITBYTE -1"},
      {"not 5", "LDLIT0"},
      {"~0", "LDLITBYTE -1"},
      {"2147483647 + 1", "LDLITLONG -2147483648"},
      {"65536 * 65536", "LDLIT0"},
      {"(-2147483647 - 1) / -1", "LDLITLONG -2147483648"},
      {"(-2147483647 - 1) mod -1", "LDLIT0"},
      {"- -2147483648", "LDLITLONG -2147483648"},
      {"3 > 2 and 0", "LDLIT0"},
      {"0 or 5", "LDLIT1"},
      {"6 & 3 | 8 ^ 1", "LDLITBYTE 11"},
      {"2 <> 2", "LDLIT0"},
      {"1000", "LDLITINT 1000"},
  };
  for (const Case& c : cases) {
    restart();
    EXPECT_EQ(c.code, expr(c.source)) << c.source;
    EXPECT_TRUE(fixups.local.records.empty()) << c.source;
  }
}

TEST_F(ExpressionTest, ConstantResultTypes) {
  ExprValue v;
  expr("not 5", &v);
  EXPECT_EQ(TYPE_BOOLEAN, v.type);
  EXPECT_EQ(1, v.is_const);
  restart();
  expr("~0", &v);
  EXPECT_EQ(TYPE_INTEGER, v.type);
  EXPECT_EQ(-1, v.value);
  restart();
  expr("1", &v);
  EXPECT_EQ(TYPE_BOOLEAN, v.type);
  restart();
  expr("2", &v);
  EXPECT_EQ(TYPE_INTEGER, v.type);
}

TEST_F(ExpressionTest, DivisionByZeroWarnsAndGivesZero) {
  EXPECT_EQ("LDLIT0", expr("7 / 0"));
  EXPECT_THAT(out, HasSubstr("Warning 1103  (1,6)      Division by zero"));
  restart();
  EXPECT_EQ("LDLIT0", expr("7 mod 0"));
}

// Non-constant operands: the peepholes look only at the last instruction.
TEST_F(ExpressionTest, EmitsOperatorsAndPeepholes) {
  const Case cases[] = {
      {"x - 0", "LDLOCB -4"},
      {"x + 0", "LDLOCB -4"},
      {"x + 1", "LDLOCB -4; INC"},
      {"x - 1", "LDLOCB -4; DEC"},
      {"x + 2", "LDLOCB -4; PUSH; LDLITBYTE 2; ADD"},
      {"x == 0", "LDLOCB -4; NOT"},
      {"x <> 0", "LDLOCB -4"},
      {"x == 1", "LDLOCB -4; PUSH; LDLIT1; EQ"},
      {"x - y - x", "LDLOCB -4; PUSH; LDLOCB -8; SUB; PUSH; LDLOCB -4; SUB"},
      {"x shl 2 + 1", "LDLOCB -4; PUSH; LDLITBYTE 3; SHL"},
      {"-x * y", "LDLOCB -4; NEG; PUSH; LDLOCB -8; MUL"},
      {"~~x", "LDLOCB -4"},
      {"- -x", "LDLOCB -4"},
      {"~x", "LDLOCB -4; BNOT"},
      {"not x", "LDLOCB -4; NOT"},
      {"+x", "LDLOCB -4"},
      {"x < y", "LDLOCB -4; PUSH; LDLOCB -8; LT"},
      {"x >= y", "LDLOCB -4; PUSH; LDLOCB -8; GE"},
      {"x mod y / 2", "LDLOCB -4; PUSH; LDLOCB -8; MOD; PUSH; LDLITBYTE 2; DIV"},
      {"0 + x", "PUSH0; LDLOCB -4; ADD"},
      {"x + 2 * y", "LDLOCB -4; PUSH; LDLITBYTE 2; PUSH; LDLOCB -8; MUL; ADD"},
      {"x & y ^ x | y", "LDLOCB -4; PUSH; LDLOCB -8; BAND; PUSH; LDLOCB -4; BXOR; PUSH; LDLOCB -8; BOR"},
  };
  for (const Case& c : cases) {
    restart();
    EXPECT_EQ(c.code, expr(c.source)) << c.source;
  }
}

// A comparison with 0 leaves the raw value; a later operator still makes it
// 0 or 1, also for an and/or result and for a `var` parameter.
TEST_F(ExpressionTest, ComparisonWithZeroIsNormalizedLater) {
  const Case cases[] = {
      {"((x and y) <> 0) * 2", "LDLOCB -4; JZ 2; LDLOCB -8; BOOL; PUSH; LDLITBYTE 2; MUL"},
      {"(vi <> 0) * 2", "LDLOCB 12; LDIND; BOOL; PUSH; LDLITBYTE 2; MUL"},
      {"(vi == 0) + x", "LDLOCB 12; LDIND; NOT; BOOL; PUSH; LDLOCB -4; ADD"},
      {"(vi and 2) * 3", "LDLOCB 12; LDIND; JZ 2; LDLITBYTE 2; BOOL; PUSH; LDLITBYTE 3; MUL"},
  };
  for (const Case& c : cases) {
    restart();
    variable("vi", TYPE_VAR_INTEGER, 12);
    EXPECT_EQ(c.code, expr(c.source)) << c.source;
  }
}

// and/or jump over the right operand; the jump lands behind it.
TEST_F(ExpressionTest, ShortCircuitAndOr) {
  ExprValue v;
  EXPECT_EQ("LDLOCB -4; JZ 2; LDLOCB -8", expr("x and y", &v));
  ASSERT_EQ(1u, fixups.local.records.size());
  EXPECT_EQ(OP_JZ, fixups.local.records[0].kind);
  EXPECT_EQ(code_size(), fixups.local.records[0].destination);
  EXPECT_EQ(TYPE_INTEGER, v.type);
  EXPECT_EQ(1, v.needs_bool);

  restart();
  EXPECT_EQ("LDLOCB -12; JNZ 2; LDLOCB -4; PUSH; LDLITBYTE 3; LT", expr("b or x < 3", &v));
  EXPECT_EQ(TYPE_BOOLEAN, v.type);
  EXPECT_EQ(OP_JNZ, fixups.local.records[0].kind);

  // An integer result becomes 0/1 before it is used further.
  restart();
  EXPECT_EQ("LDLOCB -4; JZ 2; LDLOCB -8; BOOL; PUSH; LDLITBYTE 2; MUL", expr("(x and y) * 2"));
  EXPECT_EQ(code_size() - 5, fixups.local.records[0].destination);

  // A constant left operand still jumps when the right one is not constant.
  restart();
  EXPECT_EQ("LDLIT1; JZ 2; LDLOCB -4", expr("1 and x"));
}

// Code behind an and/or is reached by its jump too: no instruction may be
// merged with one before it.
TEST_F(ExpressionTest, NoPeepholeAcrossShortCircuitTarget) {
  EXPECT_EQ("LDLOCB -12; JZ 2; LDLIT1; PUSH; LDLITBYTE 2; ADD", expr("(b and 1) + 2"));
  restart();
  EXPECT_EQ("LDLOCB -4; PUSH; LDLOCB -12; JZ 2; LDLIT0; ADD", expr("x + (b and 0)"));
  restart();
  EXPECT_EQ("LDLOCB -12; JZ 2; LDLOCB -4; BNOT; BOOL; BNOT", expr("~(b and ~x)"));
}

TEST_F(ExpressionTest, StringConcatenation) {
  const Case cases[] = {
      {"\"ab\" + \"cd\"", "LDSTR \"abcd\""},
      {"\"ab\" + \"c\" + \"d\"", "LDSTR \"abcd\""},
      {"s + \"x\"", "ADRLOC -94; PUSH; ADRLOC -363; SWAP; STSTR 255; PUSH; LDLITBYTE 120; CATCHR 255"},
      {"s + t + s",
       "ADRLOC -94; PUSH; ADRLOC -363; SWAP; STSTR 255; PUSH; ADRLOC -106; CATSTR 255; PUSH; ADRLOC -94; CATSTR 255"},
      {"\"a\" + s", "LDLITBYTE 97; PUSH; ADRLOC -363; SWAP; STCHR 255; PUSH; ADRLOC -94; CATSTR 255"},
      // A folded str() gives its temporary back: the literal is not appended to.
      {"\"ab\" + str(5) + s", "LDSTR \"ab5\"; PUSH; ADRLOC -363; SWAP; STSTR 255; PUSH; ADRLOC -94; CATSTR 255"},
      // A value already in a fresh temporary is appended to directly.
      {"str(x) + t", "ADRLOC -363; PUSH; LDLOCB -4; PUSHVAL; LDLIT0; PUSHINT; CMD 780; PUSH; ADRLOC -106; CATSTR 255"},
  };
  for (const Case& c : cases) {
    restart();
    EXPECT_EQ(c.code, expr(c.source)) << c.source;
  }
  restart();
  ExprValue v;
  expr("\"ab\" + \"cd\"", &v);
  EXPECT_EQ(TYPE_STRING, v.type);
  EXPECT_EQ(1, v.is_const);
  EXPECT_EQ("abcd", v.text);
  EXPECT_EQ(4, v.length);
}

// A value that sits in a temporary smaller than 255 characters (a character
// made a string, a set built at run time, either branch of iif) is copied
// before anything is appended to it.
TEST_F(ExpressionTest, ConcatenationNeverAppendsToASmallTemporary) {
  const Case cases[] = {
      {"iif(x < 1, chr(x), \"ab\") + s",
       "LDLOCB -4; PUSH; LDLIT1; LT; JZ 2; LDLOCB -4; PUSH; ADRLOC -109; SWAP; STCHR 1; JMP 2; LDSTR \"ab\"; "
       "PUSH; ADRLOC -366; SWAP; STSTR 255; PUSH; ADRLOC -94; CATSTR 255"},
      {"chrset(s) + t",
       "ADRLOC -94; PUSH; ADRLOC -140; SWAP; PUSHSTR; CMD 854; PUSH; ADRLOC -397; SWAP; STSTR 255; PUSH; "
       "ADRLOC -106; CATSTR 255"},
      {"s[x] + t",
       "ADRLOC -94; PUSH; LDLOCB -4; PUSH; PUSH1; ADRLOC -188; SUBSTR 80; PUSH; ADRLOC -445; SWAP; STSTR 255; PUSH; "
       "ADRLOC -106; CATSTR 255"},
  };
  for (const Case& c : cases) {
    restart();
    EXPECT_EQ(c.code, expr(c.source)) << c.source;
  }
}

TEST_F(ExpressionTest, StringComparisons) {
  const Case cases[] = {
      {"\"b\" > \"abc\"", "LDLIT1"},
      {"\"ab\" < \"abc\"", "LDLIT1"},
      {"\"abc\" == \"abc\"", "LDLIT1"},
      {"\"\xff\" < \"a\"", "LDLIT0"},
      {"s == t", "ADRLOC -94; PUSH; ADRLOC -106; SEQ"},
      {"s <= \"ab\"", "ADRLOC -94; PUSH; LDSTR \"ab\"; SLE"},
      {"s >= \"a\"", "ADRLOC -94; PUSH; LDSTR \"a\"; SGE"},
      {"\"a\" <> s", "LDLITBYTE 97; PUSH; ADRLOC -94; SWAP; LDSTR \"a\"; SWAP; SNE"},
      {"chr(x) < \"b\"", "LDLOCB -4; PUSH; LDLITBYTE 98; LT"},
      // A character computed at run time becomes a string at run time.
      {"chr(x) < s", "LDLOCB -4; PUSH; ADRLOC -94; SWAP; PUSH; ADRLOC -109; SWAP; STCHR 1; SWAP; SLT"},
      {"s > chr(x)", "ADRLOC -94; PUSH; LDLOCB -4; PUSH; ADRLOC -109; SWAP; STCHR 1; SGT"},
  };
  for (const Case& c : cases) {
    restart();
    ExprValue v;
    EXPECT_EQ(c.code, expr(c.source, &v)) << c.source;
    EXPECT_EQ(TYPE_BOOLEAN, v.type) << c.source;
    // Two constants fold to a constant 0/1, anything else is computed.
    const bool folded = std::string_view(c.code).find(';') == std::string_view::npos;
    EXPECT_EQ(folded ? 1 : 0, v.is_const) << c.source;
  }
}

TEST_F(ExpressionTest, InWithValuesAndRanges) {
  // x is stored in a hidden slot below the locals, then tested item by item.
  EXPECT_EQ(
      "LDLOCB -4; STLOCB -110; PUSH; LDLIT1; EQ; JNZ 2; LDLOCB -110; PUSH; LDLITBYTE 3; LT; NOT; JZ 2; "
      "LDLITBYTE 5; PUSH; LDLOCB -110; LT; NOT",
      expr("x in 1, 3..5"));
  ASSERT_EQ(2u, fixups.local.records.size());
  for (const Fixup& f : fixups.local.records) EXPECT_EQ(code_size(), f.destination);
  EXPECT_EQ(0, codegen.temp.mark);

  restart();
  ExprValue v;
  EXPECT_EQ("LDLOCB -4; STLOCB -110; PUSH; LDLOCB -8; EQ", expr("x in y", &v));
  EXPECT_EQ(TYPE_BOOLEAN, v.type);
  EXPECT_EQ(0, v.is_const);

  restart();
  EXPECT_EQ("ADRLOC -94; STLOCB -110; PUSH; LDSTR \"a\"; SEQ; JNZ 2; LDLOCB -110; PUSH; ADRLOC -106; SEQ",
            expr("s in \"a\", t"));

  // A character selector: one-character items are characters; a longer
  // item is compared with the selector made a string, in (selector, item) order.
  restart();
  EXPECT_EQ("LDLOCB -4; STLOCB -110; PUSH; LDLITBYTE 97; EQ", expr("chr(x) in \"a\""));
  restart();
  EXPECT_EQ(
      "LDLOCB -4; STLOCB -110; PUSH; LDSTR \"ab\"; SWAP; PUSH; ADRLOC -113; SWAP; STCHR 1; SWAP; SLT; NOT; JZ 2; "
      "LDSTR \"cd\"; PUSH; LDLOCB -110; PUSH; ADRLOC -116; SWAP; STCHR 1; SLT; NOT",
      expr("chr(x) in \"ab\"..\"cd\""));
}

TEST_F(ExpressionTest, ComparisonFlag) {
  expr("x + 1");
  EXPECT_EQ(1, expressions.comparison);
  expressions.comparison = 0;
  restart();
  expr("x");
  EXPECT_EQ(1, expressions.comparison);
}

TEST_F(ExpressionTest, ParseConstantLeavesNoCode) {
  source("3 * 4");
  EXPECT_EQ(12, parse_constant());
  EXPECT_EQ(0, code_size());
  restart();
  source("5 + x");
  EXPECT_EQ(0, parse_constant());  // a value that is not known counts as 0
  EXPECT_EQ(0, code_size());
  EXPECT_THAT(out, HasSubstr("Error   2211  (1,1)      constant expression expected"));
}

TEST_F(ExpressionTest, NumericAndStringOrNumeric) {
  source("s");
  expect_fatal(2, [&] {
    ExprValue v;
    parse_numeric(v);
  });
  EXPECT_THAT(out, HasSubstr("Error   2336  (1,1)      numeric expression expected"));

  // A procedure without a result is of neither family.
  restart();
  variable("Nothing", TYPE_NONE, 0)->kind = SK_PROC;
  source("Nothing()");
  expect_fatal(2, [&] {
    ExprValue v;
    parse_string_or_numeric(v);
  });
  EXPECT_THAT(out, HasSubstr("Error   2345  (1,1)      String or Numeric expression expected"));

  restart();
  source("chr(x)");
  ExprValue v;
  parse_string_or_numeric(v);
  EXPECT_EQ(TYPE_STRING, v.type);
  EXPECT_EQ("LDLOCB -4; PUSH; ADRLOC -109; SWAP; STCHR 1", code());
}

struct ErrorCase {
  const char* source;
  const char* message;
};

// Every error of an expression ends the run with its text and position.
TEST_F(ExpressionTest, FatalErrors) {
  const ErrorCase cases[] = {
      {"x + s", "Error   2302  (1,5)      type mismatch error"},
      {"-s", "Error   2302  (1,1)      type mismatch error"},
      {"s * t", "Error   2333  (1,6)      syntax error"},
      {"\"ab\" * \"cd\"", "Error   2302  (1,12)     type mismatch error"},
      {"x = 1", "Error   2333  (1,6)      invalid operation"},
      {"1 = 1", "Error   2347  (1,6)      Invalid constant operator"},
      {"x in s", "Error   2302  (1,6)      type mismatch error"},
      {"s + 1", "Error   2302  (1,5)      type mismatch error"},
  };
  for (const ErrorCase& c : cases) {
    restart();
    expect_fatal(2, [&] { expr(c.source); });
    EXPECT_THAT(out, HasSubstr(c.message)) << c.source;
  }
}

TEST_F(ExpressionTest, OperatorTable) {
  EXPECT_EQ(nullptr, operator_info(1));
  EXPECT_EQ(nullptr, operator_info(27));
  EXPECT_TRUE(is_binary_operator(TK_IN));
  EXPECT_TRUE(is_unary_operator(TK_MINUS));
  EXPECT_FALSE(is_binary_operator(TK_NOT));
  EXPECT_FALSE(is_binary_operator(TK_COMMA));
  EXPECT_LT(operator_info(TK_PLUS)->precedence, operator_info(TK_SHL)->precedence);
  EXPECT_LT(operator_info(TK_AND)->precedence, operator_info(TK_OR)->precedence);
}

}  // namespace
