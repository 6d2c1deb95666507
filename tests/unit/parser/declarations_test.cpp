/*
 * Feeds snippets of source text to the declaration and assignment parsers and compares what they
 * leave behind: image bytes, symbol fields, listed instructions and messages. One fixture parses
 * whole lists of declarations, choosing the global or local form from the current context; the
 * other enters a fixed set of variables by hand and parses one assignment. Both work on shared
 * compiler state, so a test that needs a fresh run calls start() and then declares its names
 * again. Globals are laid out upwards from address 0 in the image, locals downwards in the frame.
 */
#include "parser/declarations.h"

#include <gmock/gmock.h>

#include "parser/assignment.h"
#include "parser_fixture.h"

namespace {

using ::testing::HasSubstr;
using Bytes = std::vector<std::uint8_t>;

// Tests begin at top level; one that checks frame offsets calls start(CTX_PROC_BODY) before it
// declares anything.
class DeclarationTest : public ParserTest {
 protected:
  void SetUp() override {
    ParserTest::SetUp();
    start(CTX_TOP_LEVEL);
  }
  // Compiles the declarations in text at top level (or in a body).
  void declare(const std::string& text, const std::string& name = "snippet.s") {
    source(text, name);
    while (token.code != TK_EOF) {
      // Each parser must consume its whole statement and stop at the next keyword or at the end,
      // which is what lets one text hold several statements.
      switch (token.code) {
        case TK_INTEGER: declare_integers(symbols.context == CTX_TOP_LEVEL); break;
        case TK_STRING: declare_strings(symbols.context == CTX_TOP_LEVEL); break;
        case TK_CONSTANT: declare_constants(false); break;
        case TK_REGISTER: declare_register(); break;
        // This branch consumes no token, so the loop would never end if it went on. FAIL leaves
        // declare(), but the calling test still runs its own checks.
        default: FAIL() << "unexpected token " << token.code; return;
      }
    }
  }
  // Looks a name up without marking it used.
  static Symbol* sym(const char* name) {
    // With marking on, the lookup itself would change the flags, and checks such as flags ==
    // SF_DEFINED would fail. Marking is then set to true, whatever it was before.
    symbols.use_marking = false;
    Symbol* s = lookup_symbol(name);
    symbols.use_marking = true;
    return s;
  }
};

TEST_F(DeclarationTest, GlobalIntegers) {
  declare("integer a, b = 5, c = -2 * 3\ninteger d");
  // An integer takes four bytes, low byte first: a is zero for want of a value, and c is -6,
  // stored as FA FF FF FF. The second statement continues where the first stopped, so d is at 12.
  EXPECT_EQ((Bytes{0, 0, 0, 0, 5, 0, 0, 0, 0xFA, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}), image());
  EXPECT_EQ(0, sym("a")->addr);
  EXPECT_EQ(12, sym("d")->addr);
  EXPECT_EQ(SF_DEFINED, sym("a")->flags);
  EXPECT_EQ(1, sym("a")->is_global);
  EXPECT_EQ(TYPE_INTEGER, sym("b")->type);
  EXPECT_EQ(16, declarations.variable_bytes);
}

TEST_F(DeclarationTest, GlobalStrings) {
  declare("string s[10] = \"abc\", t[] = \"xy\", u[2]\nstring v[3] = \"abcd\"");
  // A string is a two-byte length followed by its full capacity, padded with zeros and without a
  // terminator. s takes 2 + 10 bytes, so t starts at 12; t gets capacity 2 from its text, so u
  // starts at 16; v at 20 keeps three of its four characters.
  EXPECT_EQ((Bytes{3, 0, 'a', 'b', 'c', 0, 0, 0, 0, 0, 0, 0, 2, 0, 'x', 'y', 0, 0, 0, 0, 3, 0, 'a', 'b', 'c'}),
            image());
  EXPECT_EQ(10, sym("s")->size);
  EXPECT_EQ(12, sym("t")->addr);
  EXPECT_EQ(2, sym("t")->size);
  EXPECT_EQ(16, sym("u")->addr);
  EXPECT_EQ(SF_DEFINED, sym("s")->flags);
  // Shown where the value ends, as every report without a position of its own.
  EXPECT_THAT(out, HasSubstr("Warning 1105  (2,21)     String truncated"));
}

TEST_F(DeclarationTest, GlobalStringFromConstantExpression) {
  declare("string s[] = \"ab\" + str(12)");
  EXPECT_EQ((Bytes{4, 0, 'a', 'b', '1', '2'}), image());
}

TEST_F(DeclarationTest, GlobalStringWithoutLengthOrValue) {
  declare("string s[], t[1]");
  // The report does not end the run. s is laid out with capacity 0, so its two length bytes
  // remain, t starts at 2 and the image is 2 + 3 bytes long.
  EXPECT_THAT(out, HasSubstr("Error   2211  (1,11)     constant expression expected"));
  EXPECT_EQ((Bytes{0, 0, 0, 0, 0}), image());
  EXPECT_EQ(0, sym("s")->size);
  EXPECT_EQ(2, sym("t")->addr);
}

TEST_F(DeclarationTest, LongInitialTextIsCutTo255) {
  declare("string s[] = \"" + std::string(300, 'q') + "\"");
  EXPECT_EQ(255, sym("s")->size);
  EXPECT_EQ(257u, image().size());
  EXPECT_THAT(out, HasSubstr("String truncated"));
}

TEST_F(DeclarationTest, StringLengthLimits) {
  declare("string s[0], t[255]");
  // Both extremes are accepted: 2 + 0 bytes for s and 2 + 255 for t.
  EXPECT_EQ(259u, image().size());
  start(CTX_TOP_LEVEL);
  expect_fatal(2, [&] { declare("string s[256]"); });
  EXPECT_THAT(out, HasSubstr("Error   2329  (1,10)     invalid string length"));
}

TEST_F(DeclarationTest, Constants) {
  // A name without a value gets the one before it plus 1, so C is 11 after B = 10. Each statement
  // starts over at 1, which is why D is 1 and not 121. A one-character text in either kind of
  // quotes counts as its character code.
  declare("constant A, B = 10, C, E = 'x'\nconstant D, F = \"y\"");
  EXPECT_EQ(1, sym("A")->value);
  EXPECT_EQ(10, sym("B")->value);
  EXPECT_EQ(11, sym("C")->value);
  EXPECT_EQ(120, sym("E")->value);
  EXPECT_EQ(1, sym("D")->value);
  EXPECT_EQ(121, sym("F")->value);
  EXPECT_EQ(0x1F, sym("A")->flags);
  // Constants take no room; the value goes into an instruction where the name is used, as with C
  // on the next line.
  EXPECT_EQ(0, code_size());
  EXPECT_EQ("LDLITBYTE 11", expr("C"));
}

TEST_F(DeclarationTest, DefineDirectiveValue) {
  // The directive form has neither keyword nor equals sign, so declare(), which picks the parser
  // by keyword, cannot be used.
  source("NAME 'z'");
  declare_constants(true);
  EXPECT_EQ(122, sym("NAME")->value);
}

TEST_F(DeclarationTest, GlobalRegister) {
  declare("integer i\nregister r");
  Symbol* r = sym("r");
  ASSERT_NE(nullptr, r);
  EXPECT_EQ(TYPE_REGISTER, r->type);
  EXPECT_EQ(4, r->addr);
  EXPECT_EQ(44u, image().size());
  ASSERT_NE(nullptr, r->members);
  Symbol* ds = symbol_find(*r->members, "ds");
  ASSERT_NE(nullptr, ds);
  // Members carry absolute addresses, not offsets within the register: ds lies 36 bytes into r, so
  // it is at 4 + 36 = 40, and ax, 4 bytes in, is read from 8.
  EXPECT_EQ(40, ds->addr);
  EXPECT_EQ(1, ds->is_global);
  EXPECT_EQ(r, ds->owner);
  EXPECT_EQ("LDGLBB 8", expr("r.ax"));
}

TEST_F(DeclarationTest, LocalFrameOffsets) {
  start(CTX_PROC_BODY);
  declare("register r\ninteger i\nstring s[10]");
  Symbol* r = sym("r");
  // Each local goes below the previous ones and its address is its lowest byte: 40 bytes for r
  // give -40, 4 more for i give -44, and 2 + 10 for s give -56. Members still count upwards from
  // the start of r.
  EXPECT_EQ(-40, r->addr);
  EXPECT_EQ(-40, symbol_find(*r->members, "flags")->addr);
  EXPECT_EQ(-36, symbol_find(*r->members, "ax")->addr);
  EXPECT_EQ(-4, symbol_find(*r->members, "ds")->addr);
  EXPECT_EQ(-44, sym("i")->addr);
  EXPECT_EQ(-56, sym("s")->addr);
  EXPECT_EQ(56, codegen.locals_size);
  EXPECT_EQ(0, sym("i")->flags);
  // Of the three locals, the string alone needs code, to initialise it; the integer and the
  // register emit nothing.
  EXPECT_EQ("INITSTR -56", code());
}

TEST_F(DeclarationTest, IntegerThenString) {
  start(CTX_PROC_BODY);
  declare("integer i\nstring s[10]");
  EXPECT_EQ(-4, sym("i")->addr);
  EXPECT_EQ(-16, sym("s")->addr);
}

TEST_F(DeclarationTest, LocalInitialValuesAreAssignments) {
  start(CTX_PROC_BODY);
  declare("integer i = 3, j\nstring s[5] = \"ab\", t[2] = \"c\"");
  // The offsets follow from the sizes 4, 4, 7 and 4, which puts s at -15 and t at -19. A string
  // with an initial value gets no INITSTR, and a one-character value is stored as a character,
  // here 99 for 'c'.
  EXPECT_EQ("LDLITBYTE 3; STLOCB -4; ADRLOC -15; PUSH; LDSTR \"ab\"; STSTR 5; ADRLOC -19; PUSH; LDLITBYTE 99; STCHR 2",
            code());
  EXPECT_EQ(SF_DEFINED, sym("i")->flags);  // assigned, not counted as used
  EXPECT_EQ(0, sym("j")->flags);
}

TEST_F(DeclarationTest, LocalStringNeedsLength) {
  start(CTX_PROC_BODY);
  // Unlike a global string, a local one cannot do without a length, and the error ends the run.
  expect_fatal(2, [&] { declare("string s[]"); });
  EXPECT_THAT(out, HasSubstr("Error   2336  (1,10)     length required for local strings"));
}

TEST_F(DeclarationTest, LocalDataLimit) {
  start(CTX_PROC_BODY);
  declare("string a[255], b[255]");
  // The total is raised by hand to get near the limit: c brings it to 32764, which still fits, and
  // d to 32768, which does not.
  codegen.locals_size = 32760;
  expect_fatal(2, [&] { declare("integer c, d"); });
  EXPECT_THAT(out, HasSubstr("Local data exceeds 32767 bytes"));
}

TEST_F(DeclarationTest, GlobalArrays) {
  declare("integer a[4] = [1, , 3], n = 9", "snippet.si");
  // The skipped second element and the absent fourth are both zero. The array takes 4 * 4 bytes,
  // so n follows at 16.
  EXPECT_EQ((Bytes{1, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0}), image());
  EXPECT_EQ(TYPE_INTEGER_ARRAY, sym("a")->type);
  EXPECT_EQ(4, sym("a")->count);
  // size is the bytes of one element, not of the whole array; the number of elements is in count.
  EXPECT_EQ(4, sym("a")->size);
}

TEST_F(DeclarationTest, OpenArrayTakesItsCountFromTheInitialiser) {
  declare("integer a[] = [5, 6, 7, 8, 9]\ninteger b = 1", "snippet.si");
  EXPECT_EQ(5, sym("a")->count);
  EXPECT_EQ(20, sym("b")->addr);
  EXPECT_EQ(24u, image().size());
  EXPECT_EQ(9, image()[16]);
}

TEST_F(DeclarationTest, TooManyElements) {
  declare("integer a[2] = [1, 2, 3, 4]", "snippet.si");
  EXPECT_EQ((Bytes{1, 0, 0, 0, 2, 0, 0, 0}), image());
  // Two surplus elements give a single report, and neither reaches the image.
  EXPECT_EQ(1u, static_cast<std::size_t>(std::count(out.begin(), out.end(), '\n')));
  EXPECT_THAT(out, HasSubstr("Too many elements in array.... additional elements ignored"));
}

// An element that is no expression is reported and ends the list: the
// missing bracket is then the next report.
TEST_F(DeclarationTest, ArrayElementThatIsNoExpression) {
  console.report_level = 1;  // so that the run goes on after each report
  source("integer a[3] = [1 )]", "snippet.si");
  // The parser is called directly because declare() would fail the test on any token left over
  // after the reports.
  declare_integers(true);
  EXPECT_THAT(out, HasSubstr("(1,19)     Unknown operand ')'"));
  EXPECT_THAT(out, HasSubstr("(1,19)     ']' expected"));
  EXPECT_EQ(1, image()[0]);
}

// Where errors do not end the run, an invalid length still lays out a
// string that fits.
TEST_F(DeclarationTest, InvalidLengthInLenientReporting) {
  console.report_level = 1;
  declare("string s[300], t[2]");
  EXPECT_EQ(255, sym("s")->size);
  EXPECT_EQ(257, sym("t")->addr);
  start(CTX_PROC_BODY);
  console.report_level = 1;
  declare("string u[-5]");
  // A negative length becomes 0, so the string still takes its two length bytes.
  EXPECT_EQ(0, sym("u")->size);
  EXPECT_EQ(2, codegen.locals_size);
}

TEST_F(DeclarationTest, ArrayCountMustBePositive) {
  expect_fatal(2, [&] { declare("integer a[0]", "snippet.si"); });
  EXPECT_THAT(out, HasSubstr("syntax error"));
}

TEST_F(DeclarationTest, LocalArray) {
  start(CTX_PROC_BODY);
  declare("integer a[3], i", "snippet.si");
  EXPECT_EQ(-12, sym("a")->addr);
  EXPECT_EQ(-16, sym("i")->addr);
}

// Array sizes are checked without wrapping: a count whose bytes overflow 32
// bits is still too large.
TEST_F(DeclarationTest, ArraySizeLimits) {
  // An element takes four bytes, so 1073741824 of them make 2^32 bytes, which is 0 in 32 bits and
  // would pass a check made after wrapping. The smaller counts, 80000 and 40000 bytes, exceed the
  // limits without wrapping.
  const struct {
    int context;
    const char* source;
    const char* message;
  } cases[] = {
      {CTX_TOP_LEVEL, "integer a[20000]", "Macro too long"},
      {CTX_TOP_LEVEL, "integer a[1073741824]", "Macro too long"},
      {CTX_PROC_BODY, "integer a[10000]", "Local data exceeds 32767 bytes"},
      {CTX_PROC_BODY, "integer a[1073741824]", "Local data exceeds 32767 bytes"},
  };
  for (const auto& c : cases) {
    start(c.context);
    expect_fatal(2, [&] { declare(c.source, "snippet.si"); });
    EXPECT_THAT(out, HasSubstr(c.message)) << c.source;
  }
}

// The image bytes of every global declaration count for the map.
TEST_F(DeclarationTest, VariableBytesForTheMap) {
  declare("integer a[] = [1, 2, 3]\nstring s[5] = \"ab\", t[] = \"xyz\"\nregister r\nconstant K = 4", "snippet.si");
  // The constant K adds nothing to the sum.
  EXPECT_EQ(12 + 7 + 5 + 40, declarations.variable_bytes);
  EXPECT_EQ(64u, image().size());
}

TEST_F(DeclarationTest, ImageFull) {
  // Two free bytes are too few for the four of an integer.
  codegen.code.size = codegen.code.capacity - 2;
  expect_fatal(2, [&] { declare("integer a"); });
  EXPECT_THAT(out, HasSubstr("Macro too long"));
}

// Variable references and assignments.
class AssignmentTest : public ParserTest {
 protected:
  void SetUp() override {
    ParserTest::SetUp();
    declare_vars();
  }
  void again() {
    start();
    declare_vars();
  }
  // The symbols are entered directly, without the declaration parser. s needs 2 + 80 bytes and so
  // reaches from -86 up to i at -4; locals_size has to agree with that. vi and vs hold addresses,
  // and the size of vs is read from the slot at 16, just below its address.
  void declare_vars() {
    variable("i", TYPE_INTEGER, -4);
    variable("s", TYPE_STRING, -86, false, 80);
    variable("vi", TYPE_VAR_INTEGER, 12);
    variable("vs", TYPE_VAR_STRING, 20);
    variable("p", TYPE_STRING_PARAM, 24);
    codegen.locals_size = 86;
  }
  std::string assign(const std::string& text) {
    source(text);
    assignment_statement();
    return code();
  }
};

TEST_F(AssignmentTest, Stores) {
  const struct {
    const char* source;
    const char* code;
  } cases[] = {
      {"i = 5", "LDLITBYTE 5; STLOCB -4"},
      {"i = i < 2 and i > 0", "LDLOCB -4; PUSH; LDLITBYTE 2; LT; JZ 2; LDLOCB -4; PUSH; LDLIT0; GT; STLOCB -4"},
      {"i = i and 2", "LDLOCB -4; JZ 2; LDLITBYTE 2; BOOL; STLOCB -4"},
      {"s = \"ab\"", "ADRLOC -86; PUSH; LDSTR \"ab\"; STSTR 80"},
      {"s = \"a\"", "ADRLOC -86; PUSH; LDLITBYTE 97; STCHR 80"},
      {"s[3] = \"a\"", "LDLITBYTE 3; PUSH; PUSH1; ADRLOC -86; PUSH; LDSTR \"a\"; STSUB 80"},
      {"s[i:2] = s", "LDLOCB -4; PUSH; LDLITBYTE 2; PUSH; ADRLOC -86; PUSH; ADRLOC -86; STSUB 80"},
      {"s[2..i] = s", "LDLITBYTE 2; PUSH; PUSH; LDLOCB -4; SUB; DEC; PUSH; ADRLOC -86; PUSH; ADRLOC -86; STSUB 80"},
      // A start of 1 or 0 is pushed twice by the same one-byte push.
      {"s[1..i] = s", "PUSH1; PUSH1; LDLOCB -4; SUB; DEC; PUSH; ADRLOC -86; PUSH; ADRLOC -86; STSUB 80"},
      {"s[0..i] = s", "PUSH0; PUSH0; LDLOCB -4; SUB; DEC; PUSH; ADRLOC -86; PUSH; ADRLOC -86; STSUB 80"},
      {"vi = 1", "LDLOCB 12; PUSH; LDLIT1; STIND"},
      {"vs = s", "LDLOCB 20; PUSH; ADRLOC -86; PUSH; LDLOCB 16; STSTRP"},
      {"vs = \"x\"", "LDLOCB 20; PUSH; LDLITBYTE 120; PUSH; LDLOCB 16; STCHRP"},
      {"vs[1] = \"x\"", "PUSH1; PUSH1; LDLOCB 20; PUSH; LDSTR \"x\"; PUSH; LDLOCB 16; STSUBP"},
  };
  for (const auto& c : cases) {
    again();
    EXPECT_EQ(c.code, assign(c.source)) << c.source;
    // An assignment leaves the comparison flag at 0, whereas an ordinary expression sets it to 1.
    EXPECT_EQ(0, expressions.comparison) << c.source;
    EXPECT_FALSE(fixups.value_context) << c.source;
  }
}

TEST_F(AssignmentTest, TargetIsNotCountedAsUsed) {
  Symbol* t = variable("t", TYPE_INTEGER, -90);
  // Cleared so that the check below sees just what the assignment sets.
  t->flags = 0;
  assign("t = 1");
  EXPECT_EQ(SF_DEFINED, t->flags);
  EXPECT_TRUE(symbols.use_marking);
}

TEST_F(AssignmentTest, Errors) {
  const struct {
    const char* source;
    const char* message;
  } cases[] = {
      {"p = s", "Error   2338  (1,3)      cannot reassign constant string parameter"},
      {"i = s", "Error   2302  (1,3)      type mismatch error"},
      {"s = 1", "Error   2302  (1,3)      type mismatch error"},
      {"s[1, 2] = s", "Error   2333  (1,4)      syntax error"},
      {"nosuch = 1", "Error   2318  (1,1)      Variable 'nosuch' not found"},
      {"i 1", "Error   2336  (1,3)      '=' expected"},
  };
  for (const auto& c : cases) {
    again();
    expect_fatal(2, [&] { assign(c.source); });
    EXPECT_THAT(out, HasSubstr(c.message)) << c.source;
  }
  again();
  bool existed = false;
  // k is built by hand with the same flags that a declared constant gets. This error does not end
  // the run, so it is tested without expect_fatal.
  Symbol* k = symbol_declare(existed, 0, 0, 0, DECL_LOCAL, symbols.local_scope, "k");
  k->kind = SK_VARIABLE;
  k->type = TYPE_INTEGER;
  k->flags = 0x1F;
  source("k = 1");
  find_assignable();
  EXPECT_THAT(out, HasSubstr("Error   2210  (1,1)      Constant identifier not allowed"));
}

TEST_F(AssignmentTest, TypedReferences) {
  source("i s");
  // A variable of the wrong type gives null and stays the current token, so the next call can
  // still read i; that call then moves on to s.
  EXPECT_EQ(nullptr, find_typed_variable(TYPE_STRING));
  EXPECT_EQ(lookup_symbol("i"), integer_variable_ref());
  EXPECT_EQ(lookup_symbol("s"), string_variable_ref());
  again();
  source("s");
  expect_fatal(2, [&] { integer_variable_ref(); });
  EXPECT_THAT(out, HasSubstr("Error   2336  (1,1)      Integer variable expected"));
}

}  // namespace
