/*
 * Parses single operands, such as literals, names, built-in functions, substrings, array elements
 * and set constants, and checks the listed instructions, the resulting ExprValue and the messages.
 * Most tests go through expr(), which returns the listing; those that need another file name or
 * raw image bytes call source() and parse_expression() themselves. The fixture's variables belong
 * to the current run, so restart() enters them again after each start(). Expected temporary
 * addresses depend on the fixture's frame size of 130.
 */
#include "parser/operands.h"

#include <gmock/gmock.h>

#include "parser/strings.h"
#include "parser_fixture.h"

namespace {

using ::testing::HasSubstr;

// Locals x (-4), s (string of 80, -86); a global string g of 20 at 0; an
// integer array a of 10 at -130 (internal mode only).
class OperandTest : public ParserTest {
 protected:
  void SetUp() override {
    ParserTest::SetUp();
    declare();
  }
  // Temporaries are placed below locals_size, so changing it shifts the expected addresses: a
  // one-character temporary takes 2 + 1 bytes and lands at -133, a 255-character one at -387. The
  // element count is set separately because variable() is not given one.
  void declare() {
    variable("x", TYPE_INTEGER, -4);
    variable("s", TYPE_STRING, -86, false, 80);
    Symbol* a = variable("a", TYPE_INTEGER_ARRAY, -130);
    a->count = 10;
    variable("g", TYPE_STRING, 0, true, 20);
    codegen.locals_size = 130;
  }
  void restart(int context = CTX_PROC_BODY) {
    start(context);
    declare();
  }
};

struct Case {
  const char* source;
  const char* code;
};

// Constant arguments are not folded throughout: abs(-5) becomes 5, but abs(5) keeps its ABS and
// max(3, 4) is computed at run time. asc(s) steps over the two length bytes to reach the first
// character.
TEST_F(OperandTest, OperandWords) {
  // In base 16 str() shows the 32 bits as unsigned, so -1 is ffffffff, while base 10 keeps the
  // sign; base 1 gives an empty text. A colour is background * 16 + foreground, so bright white on
  // blue is 16 + 15 = 31, and blink or intense adds 128. Values above 127 no longer fit the signed
  // byte of LDLITBYTE and use LDLITINT. In iif, "a" is loaded as a string because the other branch
  // is one.
  const Case cases[] = {
      {"\"x\"", "LDLITBYTE 120"},
      {"\"xy\"", "LDSTR \"xy\""},
      {"chr(65)", "LDLITBYTE 65"},
      {"abs(-5)", "LDLITBYTE 5"},
      {"abs(5)", "LDLITBYTE 5; ABS"},
      {"abs(x)", "LDLOCB -4; ABS"},
      {"abs(-2147483647 - 1)", "LDLITLONG -2147483648"},
      {"asc(\"A\")", "LDLITBYTE 65"},
      {"asc(\"Bc\")", "LDLITBYTE 66"},
      {"asc(s)", "ADRLOC -86; INC; INC; LDCHR"},
      {"length(\"abc\")", "LDLITBYTE 3"},
      {"length(\"a\")", "LDLIT1"},
      {"length(s)", "ADRLOC -86; LDLEN"},
      {"max(3, 4)", "LDLITBYTE 3; PUSH; LDLITBYTE 4; MAX"},
      {"min(x, 0)", "LDLOCB -4; PUSH; LDLIT0; MIN"},
      {"str(255, 16)", "LDSTR \"ff\""},
      {"str(-1, 16)", "LDSTR \"ffffffff\""},
      {"str(-42)", "LDSTR \"-42\""},
      {"str(-2147483647 - 1)", "LDSTR \"-2147483648\""},
      {"str(5, 1)", "LDSTR \"\""},
      {"str(35, 36)", "LDSTR \"z\""},
      {"str(x, 2)", "ADRLOC -387; PUSH; LDLOCB -4; PUSHVAL; LDLITBYTE 2; PUSHINT; CMD 780"},
      {"color(bright white on blue)", "LDLITBYTE 31"},
      {"color(blink red)", "LDLITINT 132"},
      {"color(intense yellow on black)", "LDLITINT 134"},
      {"sizeof(s)", "LDLITBYTE 80"},
      {"sizeof(g)", "LDLITBYTE 20"},
      {"iif(x < 1, 2, 3)", "LDLOCB -4; PUSH; LDLIT1; LT; JZ 2; LDLITBYTE 2; JMP 2; LDLITBYTE 3"},
      {"iif(x < 1, \"a\", s)", "LDLOCB -4; PUSH; LDLIT1; LT; JZ 2; LDSTR \"a\"; JMP 2; ADRLOC -86"},
      {"g", "ADRGLB 0"},
      {"True", "LDLIT1"},
  };
  for (const Case& c : cases) {
    restart();
    EXPECT_EQ(c.code, expr(c.source)) << c.source;
  }
}

TEST_F(OperandTest, OperandTypes) {
  ExprValue v;
  expr("chr(65)", &v);
  EXPECT_EQ(TYPE_CHAR, v.type);
  EXPECT_EQ(1, v.is_const);
  restart();
  expr("iif(x < 1, \"a\", s)", &v);
  EXPECT_EQ(TYPE_STRING, v.type);
  EXPECT_EQ(0, v.is_const);
  // The code after iif is reached by a jump as well, so the last instruction is forgotten and no
  // later one can be merged with it.
  EXPECT_EQ(-1, codegen.code.last_op_pos);
  restart();
  expr("str(255, 16)", &v);
  EXPECT_EQ(1, v.is_const);
  EXPECT_EQ("ff", v.text);
  EXPECT_EQ(0, codegen.temp.cursor);  // the folded str() needs no temporary
  restart();
  expr("length(\"abc\") + 1", &v);
  EXPECT_EQ(4, v.value);
  // length() of a constant text is itself constant, so the addition folds too.
  EXPECT_EQ(1, v.is_const);
}

// While a condition of the preprocessor is read, defined(name) is 1 for a
// declared name and 0 otherwise.
TEST_F(OperandTest, Defined) {
  // An ordinary snippet does not know the word `defined`; it has to be added by hand, here and
  // again after the restart.
  reserved_add_defined();
  ExprValue v;
  EXPECT_EQ("LDLIT1", expr("defined(x)", &v));
  EXPECT_EQ(1, v.is_const);
  restart();
  reserved_add_defined();
  EXPECT_EQ("LDLIT0", expr("defined(nosuch)"));
  reserved_remove_defined();
}

// At top level a one-character literal stays a string (plain data there).
TEST_F(OperandTest, OneCharacterLiteralAtTopLevel) {
  restart(CTX_TOP_LEVEL);
  ExprValue v;
  source("\"x\"");
  parse_expression(v);
  EXPECT_EQ(TYPE_STRING, v.type);
  // The literal is written as its length and its character with no instruction around it, so the
  // bytes are compared and not a listing.
  EXPECT_EQ((std::vector<std::uint8_t>{1, 0, 'x'}), image());
}

TEST_F(OperandTest, Substrings) {
  // The temporary's address follows from its capacity: s[2:5] needs 2 + 5 bytes below 130, hence
  // -137. A constant length above 255 is cut to 255 for the capacity; with a start known only at
  // run time, the capacity of s, 80, is used. For s[x..9] the start is pushed twice, and SUB, NEG,
  // INC turn the second copy into the length: x = 3 gives -6, 6, 7.
  const Case cases[] = {
      {"s[2]", "ADRLOC -86; PUSH; LDLITBYTE 2; PUSH; PUSH1; ADRLOC -133; SUBSTR 1"},
      {"s[2:5]", "ADRLOC -86; PUSH; LDLITBYTE 2; PUSH; LDLITBYTE 5; PUSH; ADRLOC -137; SUBSTR 5"},
      {"s[2:300]", "ADRLOC -86; PUSH; LDLITBYTE 2; PUSH; LDLITINT 300; PUSH; ADRLOC -387; SUBSTR 255"},
      {"s[x:3]", "ADRLOC -86; PUSH; LDLOCB -4; PUSH; LDLITBYTE 3; PUSH; ADRLOC -212; SUBSTR 80"},
      {"s[2..4]", "ADRLOC -86; PUSH; LDLITBYTE 2; PUSH; LDLITBYTE 3; PUSH; ADRLOC -135; SUBSTR 3"},
      {"s[0..4]", "ADRLOC -86; PUSH; PUSH0; LDLITBYTE 5; PUSH; ADRLOC -132; SUBSTR 0"},
      {"s[5..4]", "ADRLOC -86; PUSH; LDLITBYTE 5; PUSH; PUSH0; ADRLOC -132; SUBSTR 0"},
      {"s[x..9]", "ADRLOC -86; PUSH; LDLOCB -4; PUSH; PUSH; LDLITBYTE 9; SUB; NEG; INC; PUSH; ADRLOC -212; SUBSTR 80"},
      // A start of 1 is pushed by PUSH1 and pushed again the same way.
      {"s[1..x]", "ADRLOC -86; PUSH; PUSH1; PUSH1; LDLOCB -4; SUB; NEG; INC; PUSH; ADRLOC -212; SUBSTR 80"},
  };
  for (const Case& c : cases) {
    restart();
    EXPECT_EQ(c.code, expr(c.source)) << c.source;
    // A substring's temporary may be too small to append to, so it must not be marked as one that
    // a concatenation can extend.
    EXPECT_EQ(0, codegen.temp.in_temporary) << c.source;
  }
}

// A string passed by value holds a pointer: its substrings get capacity 255.
TEST_F(OperandTest, SubstringOfStringParameter) {
  Symbol* p = variable("p", TYPE_STRING_PARAM, 12, false, 0);
  (void)p;
  EXPECT_EQ("LDLOCB 12; PUSH; LDLOCB -4; PUSH; PUSH1; ADRLOC -387; SUBSTR 255", expr("p[x]"));
}

TEST_F(OperandTest, VarStringParameterSize) {
  variable("v", TYPE_VAR_STRING, 20, false, 0);
  ExprValue e;
  // The caller's size is read at run time from the slot just below the address at 20, so the
  // result is no constant.
  EXPECT_EQ("LDLOCB 16", expr("sizeof(v)", &e));
  EXPECT_EQ(0, e.is_const);
}

TEST_F(OperandTest, ArraysInInternalMode) {
  source("a[3] + sizeof(a)", "snippet.si");
  ExprValue v;
  parse_expression(v);
  // sizeof of an array is its number of elements, 10, not its 40 bytes.
  EXPECT_EQ("ADRLOC -130; PUSH; LDLITBYTE 3; INDEX 10; LDIND; PUSH; LDLITBYTE 10; ADD", code());

  // An assignment inside an expression stores through the element's address.
  restart();
  source("a[x] = 7", "snippet.si");
  parse_expression(v);
  EXPECT_EQ("ADRLOC -130; PUSH; LDLOCB -4; INDEX 40; PUSH; LDLITBYTE 7; STIND", code());
  // The zero tells an assignment from a comparison; the condition of iif relies on it.
  EXPECT_EQ(0, expressions.comparison);

  restart();
  source("a + 1", "snippet.si");
  expect_fatal(2, [&] { parse_expression(v); });
  EXPECT_THAT(out, HasSubstr("Invalid assignment"));
}

// Shown at the name, after whatever the read itself reported.
TEST_F(OperandTest, UseBeforeInitialization) {
  Symbol* z = variable("z", TYPE_INTEGER, -8);
  // Clearing the flags makes z look unassigned. The whole output is compared, so a second message
  // would fail the test too.
  z->flags = 0;
  expr("1 + z");
  EXPECT_EQ("Warning 1101  (1,5)      Variable 'z' possibly used before initialization\n", out);

  restart();
  variable("u", TYPE_STRING, -140, false, 10)->flags = 0;
  EXPECT_EQ("ADRLOC -140; PUSH; LDLITBYTE 2; PUSH; PUSH1; ADRLOC -133; SUBSTR 1", expr("u[2]"));
  EXPECT_EQ("Warning 1101  (1,1)      Variable 'u' possibly used before initialization\n", out);

  // A constant is no variable read; an assigned variable no longer warns.
  restart();
  variable("k", TYPE_INTEGER, 0)->flags = SF_CONSTANT | SF_USED | SF_DEFINED;
  lookup_symbol("k")->value = 300;
  EXPECT_EQ("LDLITINT 300", expr("k"));
  EXPECT_EQ("", out);
}

TEST_F(OperandTest, SetConstants) {
  ExprValue v;
  expr("chrset(\"a-c\")", &v);
  // A set is 256 bits in 32 bytes, with member m at bit m % 8 of byte m / 8. 'a' is 97, so a to c
  // are bits 1 to 3 of byte 12, which is 0x0E.
  ASSERT_EQ(32u, v.text.size());
  EXPECT_EQ(0x0E, static_cast<unsigned char>(v.text[12]));
  EXPECT_EQ(32, v.length);
  EXPECT_EQ(35, code_size());  // LDSTR, length word and the 32 bytes

  // A "-" at either end of the text stands for itself and makes no range. \d takes a decimal code
  // and \x a hexadecimal one.
  const struct {
    const char* source;
    std::vector<int> members;
  } sets[] = {
      {"chrset(\"a-\")", {'-', 'a'}},
      {"chrset(\"-a\")", {'-', 'a'}},
      {"chrset(\"\\t\")", {9}},
      {"chrset(\"\\d065\\x42\")", {'A', 'B'}},
      {"chrset(\"\")", {}},
      {"tabset(\"1 9 17\")", {1, 9, 17}},
      {"tabset(\"255\")", {255}},
  };
  for (const auto& c : sets) {
    restart();
    expr(c.source, &v);
    std::vector<int> members;
    for (int m = 0; m < 256; ++m)
      if ((static_cast<unsigned char>(v.text[static_cast<std::size_t>(m / 8)]) >> (m % 8)) & 1) members.push_back(m);
    EXPECT_EQ(c.members, members) << c.source;
  }

  restart();
  expr("chrset(\"~a\")", &v);
  // A leading "~" inverts the set: byte 12 has all bits but that of 'a', and byte 0 is full.
  EXPECT_EQ(static_cast<char>(0xFD), v.text[12]);
  EXPECT_EQ(static_cast<char>(0xFF), v.text[0]);
}

// A text longer than 255 characters is read to its end.
TEST_F(OperandTest, LongSetText) {
  ExprValue v;
  expr("chrset(\"" + std::string(200, 'a') + "\" + \"" + std::string(100, 'b') + "z\")", &v);
  // The z stands behind 300 other characters; its code 122 is bit 2 of byte 15, so 0x04 there
  // shows that the end was read.
  EXPECT_EQ(0x06, static_cast<unsigned char>(v.text[12]));
  EXPECT_EQ(0x04, static_cast<unsigned char>(v.text[15]));
  EXPECT_EQ("", out);
  restart();
  std::string columns;
  for (int i = 0; i < 100; ++i) columns += "7 ";
  expr("tabset(\"" + columns + "\" + \"200\")", &v);
  EXPECT_EQ(0x80, static_cast<unsigned char>(v.text[0]));
  EXPECT_EQ(0x01, static_cast<unsigned char>(v.text[25]));
  EXPECT_EQ("", out);
}

TEST_F(OperandTest, InvalidSets) {
  // The faults are a reversed range, a code above 255, a backslash with nothing after it, columns
  // outside 1 to 255, and a comma between columns. None ends the run, and the value still has its
  // full 32 bytes.
  const char* const sources[] = {"chrset(\"c-a\")", "chrset(\"\\d300\")", "chrset(\"ab\\\")", "tabset(\"0\")",
                                 "tabset(\"256\")", "tabset(\"1,2\")"};
  for (const char* text : sources) {
    restart();
    ExprValue v;
    expr(text, &v);
    EXPECT_THAT(out, HasSubstr("Error   2206  (1,8)      Invalid")) << text;
    EXPECT_EQ(32u, v.text.size()) << text;
  }
  restart();
  ExprValue v;
  expr("chrset(\"ab\\\")", &v);
  EXPECT_EQ(0x06, static_cast<unsigned char>(v.text[12]));  // what came before the fault stays
}

TEST_F(OperandTest, NonConstantSets) {
  // The set is built at run time in a temporary of 2 + 32 bytes, hence -164. tabset(s) emits the
  // same code but also reports that it wants a constant.
  EXPECT_EQ("ADRLOC -86; PUSH; ADRLOC -164; SWAP; PUSHSTR; CMD 854", expr("chrset(s)"));
  restart();
  EXPECT_EQ("ADRLOC -86; PUSH; ADRLOC -164; SWAP; PUSHSTR; CMD 854", expr("tabset(s)"));
  EXPECT_THAT(out, HasSubstr("Error   2212  (1,8)      constant string required"));
}

struct ErrorCase {
  const char* source;
  const char* message;
};

TEST_F(OperandTest, Errors) {
  // These errors end the run, so each needs expect_fatal; those in the second table are reported
  // and parsing returns normally.
  const ErrorCase fatal[] = {
      {"chr(256)", "Error   2340  (1,5)      constant out of range"},
      {"chr(s)", "Error   2302  (1,5)      type mismatch error"},
      {"abs(s)", "Error   2302  (1,5)      type mismatch error"},
      {"length(x)", "Error   2302  (1,8)      type mismatch error"},
      {"asc(x)", "Error   2302  (1,5)      type mismatch error"},
      {"asc(\"\")", "Error   2333  (1,8)      syntax error"},
      {"nosuch", "Error   2335  (1,1)      Undefined symbol 'nosuch' encountered"},
      {"iif(x < 1, 1, s)", "Error   2302  (1,15)     type mismatch error"},
      {"sizeof(Main)", "Error   2336  (1,8)      Variable or Menu identifier expected"},
      {"max(s, 1)", "Error   2336  (1,5)      numeric expression expected"},
  };
  for (const ErrorCase& c : fatal) {
    restart();
    expect_fatal(2, [&] { expr(c.source); });
    EXPECT_THAT(out, HasSubstr(c.message)) << c.source;
  }
  const ErrorCase errors[] = {
      {"sizeof(x)", "Error   2222  (1,8)      Size of 'x' not known"},
      {"sizeof(p)", "Error   2222  (1,8)      Size of 'p' not known"},
      {"sizeof(nosuch)", "Error   2221  (1,8)      'nosuch' not yet declared"},
      {"sizeof(MainMenu)", "Error   2221  (1,8)      'MainMenu' not yet declared"},
      {")", "Error   2204  (1,1)      Unknown operand ')'"},
  };
  for (const ErrorCase& c : errors) {
    restart();
    variable("p", TYPE_STRING_PARAM, 12, false, 0);  // a string passed by value
    expr(c.source);
    EXPECT_THAT(out, HasSubstr(c.message)) << c.source;
  }
}

TEST_F(OperandTest, InvalidUseOfIdentifier) {
  // The name is found, so this is not the undefined-symbol error: a label simply has no value to
  // load.
  variable("here", TYPE_NONE, 0)->kind = SK_LABEL;
  expect_fatal(2, [&] { expr("here"); });
  EXPECT_THAT(out, HasSubstr("Error   2328  (1,1)      Invalid use of identifier 'here'"));
}

TEST_F(OperandTest, IifConditionNeedsComparison) {
  ExprValue v;
  // In a .si snippet a single "=" after an array element assigns, so the comparison flag is 0 when
  // iif checks its condition. The error does not stop the parse.
  source("iif(a[1] = 1, 2, 3)", "snippet.si");
  parse_expression(v);
  EXPECT_THAT(out, HasSubstr("Error   2226  (1,5)      Comparison required in expression"));
}

}  // namespace
