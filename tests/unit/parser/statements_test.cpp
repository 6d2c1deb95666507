// Statements and control flow, checked on the finished code of procedure
// bodies (jumps shortened and patched).
#include "parser/statements.h"
#include "unit_fixture.h"

namespace {

using StatementsTest = UnitTest;

struct BodyCase {
  const char* source;   // the statements of proc P(integer a, integer b)
  const char* listing;  // the code of P
};

class StatementListings : public UnitTest, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(StatementListings, Compile) {
  const BodyCase& c = GetParam();
  unit(std::string("proc P(integer a, integer b)\n") + c.source + "end\n");
  EXPECT_EQ(c.listing, body("P")) << c.source;
  EXPECT_EQ(std::string::npos, out.find("Error")) << out;
}

const BodyCase STATEMENT_CASES[] = {
    // Each branch but the last jumps to the endif.
    {"if a == 1\n b = 1\nelseif a == 2\n b = 2\nelse\n b = 3\nendif\n",
     "PARAMS 8; LDLOCB 16; PUSH; LDLIT1; EQ; JZS 6; LDLIT1; STLOCB 12; JMPS 19; LDLOCB 16; PUSH; LDLITBYTE 2; EQ; "
     "JZS 7; LDLITBYTE 2; STLOCB 12; JMPS 5; LDLITBYTE 3; STLOCB 12; RET"},
    // The NOT of the condition is folded into the exit jump.
    {"while not a\n a = 1\nendwhile\n", "PARAMS 8; LDLOCB 16; JNZS 6; LDLIT1; STLOCB 16; JMPS -8; RET"},
    {"repeat\n a = a + 1\nuntil a > 3\n",
     "PARAMS 8; LDLOCB 16; INC; STLOCB 16; LDLOCB 16; PUSH; LDLITBYTE 3; GT; JZS -12; RET"},
    // A count that is not a positive constant is tested first.
    {"do 0 times\n b = 1\nenddo\n",
     "PARAMS 8; ENTER 4; LDLIT0; STLOCB -4; PUSH; LDLIT0; SWAP; LT; JZS 11; LDLIT1; STLOCB 12; LDLOCB -4; DEC; "
     "STLOCB -4; JNZS -9; RET"},
    {"do a times\n b = 1\nenddo\n",
     "PARAMS 8; ENTER 4; LDLOCB 16; STLOCB -4; PUSH; LDLIT0; SWAP; LT; JZS 11; LDLIT1; STLOCB 12; LDLOCB -4; "
     "DEC; STLOCB -4; JNZS -9; RET"},
    {"do 3 times\n b = 1\nenddo\n",
     "PARAMS 8; ENTER 4; LDLITBYTE 3; STLOCB -4; LDLIT1; STLOCB 12; LDLOCB -4; DEC; STLOCB -4; JNZS -9; RET"},
    // continue in a do loop still counts down.
    {"do 3 times\n continue\nenddo\n",
     "PARAMS 8; ENTER 4; LDLITBYTE 3; STLOCB -4; JMPS 1; LDLOCB -4; DEC; STLOCB -4; JNZS -8; RET"},
    // limit < i before each pass, INC after it.
    {"for a = 1 to 10\n b = a\nendfor\n",
     "PARAMS 8; ENTER 4; LDLIT1; STLOCB 16; LDLITBYTE 10; STLOCB -4; LDLOCB 16; PUSH; LDLOCB -4; SWAP; LT; JNZS "
     "12; LDLOCB 16; STLOCB 12; LDLOCB 16; INC; STLOCB 16; JMPS -17; RET"},
    // i < limit, with a hidden step slot; continue runs the update.
    {"for a = 10 downto 1 by 2\n continue\nendfor\n",
     "PARAMS 8; ENTER 8; LDLITBYTE 10; STLOCB 16; LDLIT1; STLOCB -4; LDLITBYTE 2; STLOCB -8; LDLOCB 16; PUSH; "
     "LDLOCB -4; LT; JNZS 13; JMPS 1; LDLOCB 16; PUSH; LDLOCB -8; SUB; STLOCB 16; JMPS -17; RET"},
    // The selector stays on the stack until the POP of a branch or of the end.
    {"case a\nwhen 1, 2\n b = 5\nwhen 3..5\n b = 6\notherwise\n b = 7\nendcase\n",
     "PARAMS 8; LDLOCB 16; PUSH; DUP; LDLIT1; EQ; JNZS 7; DUP; LDLITBYTE 2; EQ; JZS 8; POP; LDLITBYTE 5; STLOCB "
     "12; JMPS 26; DUP; LDLITBYTE 3; LT; JNZS 15; DUP; LDLITBYTE 5; SWAP; LT; JNZS 8; POP; LDLITBYTE 6; STLOCB 12; "
     "JMPS 6; POP; LDLITBYTE 7; STLOCB 12; RET"},
    // A range followed by more items jumps to the branch when it matches.
    {"case a\nwhen 1..2, 7\n b = 1\nendcase\n",
     "PARAMS 8; LDLOCB 16; PUSH; DUP; LDLIT1; LT; JNZS 8; DUP; LDLITBYTE 2; SWAP; LT; JZS 7; DUP; LDLITBYTE 7; EQ; "
     "JZS 7; POP; LDLIT1; STLOCB 12; JMPS 2; POP; RET"},
    // Forward goto patched when the label comes, backward goto at once.
    {"goto L\nb = 1\nL:\nb = 2\ngoto L\n",
     "PARAMS 8; JMPS 4; LDLIT1; STLOCB 12; LDLITBYTE 2; STLOCB 12; JMPS -5; RET"},
    // Jumps that land on jumps go straight to the final target.
    {"loop\n if a\n  break\n endif\nendloop\n", "PARAMS 8; LDLOCB 16; JZS -3; JMPS 3; JMPS -7; RET"},
    {"while a\n while b\n  break\n endwhile\n continue\nendwhile\n",
     "PARAMS 8; LDLOCB 16; JZS 13; LDLOCB 12; JZS -7; JMPS -9; JMPS -7; JMPS -13; JMPS -15; RET"},
    {"halt\n", "PARAMS 8; HALT; RET"},
    // A procedure without result: return() is the final RET.
    {"return()\n", "PARAMS 8; RET"},
    {"iif(a > 1, 2, 3)\n",
     "PARAMS 8; LDLOCB 16; PUSH; LDLIT1; GT; JZS 5; LDLITBYTE 2; JMPS 3; LDLITBYTE 3; RET"},
};
INSTANTIATE_TEST_SUITE_P(Statements, StatementListings, ::testing::ValuesIn(STATEMENT_CASES));

TEST_F(StatementsTest, LoopWithoutExitDrawsANoteAtItsKeyword) {
  unit("proc P()\n loop\n  loop\n   break\n  endloop\n endloop\nend\n");
  EXPECT_EQ("Compiling....\nNote    0003  (2,2)      Possibly infinite loop\n", out);
}

TEST_F(StatementsTest, GotoHaltAndReturnEndALoop) {
  unit("proc P()\n loop\n  halt\n endloop\n loop\n  return()\n endloop\n loop\n  goto X\n endloop\nX:\nend\n");
  EXPECT_EQ("Compiling....", out);
}

TEST_F(StatementsTest, BreakAndContinueOutsideLoops) {
  unit("proc P()\n break\n repeat\n  continue\n until 1 == 1\nend\n");
  EXPECT_EQ(
      "Compiling....\nError   2208  (2,2)      'Break' statement only allowed in loops\n"
      "Error   2208  (4,3)      'Break' statement only allowed in loops\n",
      out);
}

TEST_F(StatementsTest, LabelErrors) {
  unit("proc P()\n L:\n L:\n goto M\nend\n");
  EXPECT_EQ(
      "Compiling....\nError   2214  (3,2)      duplicate label 'L'\n"
      "Error   2224  (4,7)      'M' declared but not defined\n",
      out);
}

TEST_F(StatementsTest, UndefinedLabelIsAnUndefinedFixup) {
  // Without the end-of-scope error the unresolved jump is reported by the fixups.
  unit("proc P()\n goto M\nend\n");
  EXPECT_NE(std::string::npos, out.find("'M' declared but not defined")) << out;
}

TEST_F(StatementsTest, ReturnForms) {
  fatal_unit("proc P()\n return(1)\nend\n");
  EXPECT_NE(std::string::npos, out.find("')' expected")) << out;
  start(CTX_TOP_LEVEL);
  fatal_unit("proc P()\n return\nend\n");
  EXPECT_NE(std::string::npos, out.find("'(' expected")) << out;
  start(CTX_TOP_LEVEL);
  unit("string proc S()\n return(\"ab\")\nend\n");
  EXPECT_EQ("LDSTR \"ab\"; RET", body("S"));
}

TEST_F(StatementsTest, InternalReturnRunsStatementsAfterTheValue) {
  unit("integer proc F(integer a)\n return(a, a = 2)\nend\n", true);
  EXPECT_EQ("PARAMS 4; LDLOCB 12; PUSH; LDLITBYTE 2; STLOCB 12; POP; RET", body("F"));
}

TEST_F(StatementsTest, ForNeedsAnIntegerVariable) {
  fatal_unit("proc P()\n string s[3]\n for s = 1 to 2\n endfor\nend\n");
  EXPECT_NE(std::string::npos, out.find("Integer variable expected")) << out;
}

TEST_F(StatementsTest, ForOverAVarParameterStoresThroughThePointer) {
  unit("proc P(var integer i)\n for i = 1 to 2\n endfor\nend\n");
  EXPECT_EQ(
      "PARAMS 4; ENTER 4; LDLOCB 12; PUSH; LDLIT1; STIND; LDLITBYTE 2; STLOCB -4; LDLOCB 12; LDIND; PUSH; LDLOCB "
      "-4; SWAP; LT; JNZS 11; LDLOCB 12; PUSH; LDLOCB 12; LDIND; INC; STIND; JMPS -16; RET",
      body("P"));
}

TEST_F(StatementsTest, UnknownStatementsAndNames) {
  fatal_unit("proc P()\n 5\nend\n");
  EXPECT_NE(std::string::npos, out.find("syntax error")) << out;
  start(CTX_TOP_LEVEL);
  fatal_unit("proc P()\n nothing\nend\n");
  EXPECT_NE(std::string::npos, out.find("Error   2335  (2,2)      Undefined symbol 'nothing' encountered")) << out;
}

TEST_F(StatementsTest, StringCaseComparesStrings) {
  unit("proc P(string s, integer b)\n case s\n when \"a\"..\"c\", \"x\"\n  b = 1\n endcase\nend\n");
  const std::string code = body("P");
  EXPECT_NE(std::string::npos, code.find("SLT")) << code;
  EXPECT_NE(std::string::npos, code.find("SEQ")) << code;
}

// Which tokens end a statement list, in every compile context.
TEST_F(StatementsTest, EndOfBlockTokensByContext) {
  auto ends = [this](const char* text, int context) {
    start(context);
    source(text);
    return ends_statement_list();
  };
  const char* always[] = {"dll",    "else",    "when",    "enddo",    "endif",     "until", "binary", "elseif",
                          "endfor", "endcase", "endloop", "endwhile", "otherwise", "",      ")"};
  const char* in_key_bodies[] = {"menu",    "proc",    "config",  "keydef",   "public",    "string", "datadef",
                                 "forward", "helpdef", "integer", "menubar",  "constant",  "protected", "<F1>"};
  for (int context = CTX_TOP_LEVEL; context <= CTX_CMDMAP; ++context) {
    for (const char* text : always) EXPECT_TRUE(ends(text, context)) << "'" << text << "' in context " << context;
    for (const char* text : in_key_bodies)
      EXPECT_EQ(context == CTX_KEYDEF, ends(text, context)) << text << " in context " << context;
    EXPECT_EQ(context == CTX_PROC_BODY || context == CTX_KEYDEF || context == CTX_CMDMAP, ends("end", context))
        << "end in context " << context;
    EXPECT_EQ(context == CTX_CMDMAP, ends("[", context)) << "[ in context " << context;
    for (const char* text : {"x", "if", "return", "5", "endproc"})
      EXPECT_FALSE(ends(text, context)) << text << " in context " << context;
  }
}

// Key, menu and command-map bodies return with or without an integer.
TEST_F(StatementsTest, ReturnInOtherBodies) {
  for (int context : {CTX_KEYDEF, CTX_MENU, CTX_CMDMAP}) {
    start(context);
    source("return()\nreturn(5)\n)");
    compile_statements();
    EXPECT_EQ("RET; LDLITBYTE 5; RET", code()) << context;
    EXPECT_EQ("", out);
  }
}

}  // namespace

namespace {

// Every message of statements, with its exact text and position.
class StatementMessages : public MessageTable {};
TEST_P(StatementMessages, Exact) { check(); }

const MessageCase STATEMENT_MESSAGES[] = {
    {"proc P()\n 5\nend\n", "Error   2333  (2,2)      syntax error\n"},
    {"proc P(string s)\n s[1 2] = \"x\"\nend\n", "Error   2333  (2,6)      syntax error\n"},
    {"forward keydef K\nproc P()\n K = 1\nend\n", "Error   2328  (3,2)      Invalid use of identifier 'K'\n"},
    {"proc P()\n nothing = 1\nend\n", "Error   2335  (2,2)      Undefined symbol 'nothing' encountered\n"},
    // The assignment's messages stand at the token after the name.
    {"proc P(string s)\n s = \"a\"\nend\n", "Error   2338  (2,4)      cannot reassign constant string parameter\n"},
    {"proc P()\n integer a[3]\n a = 1\nend\n", "Error   2347  (3,4)      Invalid assignment\n", true},
    {"proc P(integer b)\n b = \"x\"\nend\n", "Error   2302  (2,4)      type mismatch error\n"},
    {"proc P()\n integer L\n L = 1\n goto L\nend\n", "Error   2302  (4,7)      type mismatch error\n"},
    {"proc P()\n integer a[3]\n a[1] = 0\n while a[1] = 2\n endwhile\n repeat\n until a[2] = 1\nend\n",
     "Error   2226  (4,8)      Comparison required in expression\n"
     "Error   2226  (7,8)      Comparison required in expression\n",
     true},
    {"proc Main()\n loop\n endloop\nend\n", "Note    0003  (2,2)      Possibly infinite loop\n"},
    {"proc Main()\n continue\n break\nend\n",
     "Error   2208  (2,2)      'Break' statement only allowed in loops\n"
     "Error   2208  (3,2)      'Break' statement only allowed in loops\n"},
    {"proc Main()\n L:\n L:\nend\n", "Error   2214  (3,2)      duplicate label 'L'\n"},
    {"proc P(integer a)\n do a\n  a = 1\n enddo\nend\n", "Error   2336  (3,3)      'times' expected\n"},
    {"proc P(integer a)\n for a = 1 upto 3\n endfor\nend\n", "Error   2336  (2,12)     'to' or 'downto' expected\n"},
    {"proc P()\n for x = 1 to 2\n endfor\nend\n", "Error   2336  (2,6)      Integer variable expected\n"},
    {"proc P()\n goto 5\nend\n", "Error   2336  (2,7)      label identifier expected\n"},
    {"proc Main()\n return\nend\n", "Error   2336  (3,1)      '(' expected\n"},
    {"proc Main()\n return(1)\nend\n", "Error   2336  (2,9)      ')' expected\n"},
    {"proc P(integer a)\n a 1\nend\n", "Error   2336  (2,4)      '=' expected\n"},
    {"proc Main()\n L:\n L 1\nend\n", "Error   2214  (3,2)      duplicate label 'L'\nError   2336  (3,4)      ':' expected\n"},
    {"proc P(string s)\n s[1:2) = \"x\"\nend\n", "Error   2336  (2,7)      ']' expected\n"},
    {"proc P(integer b)\n while b\nend\n", "Error   2336  (3,1)      'endwhile' keyword expected\n"},
};
INSTANTIATE_TEST_SUITE_P(Statements, StatementMessages, ::testing::ValuesIn(STATEMENT_MESSAGES));

}  // namespace

namespace {

// Statements that look a name up without counting it as a use put the
// marking mode back as they found it, not simply on.
TEST_F(StatementsTest, LookupsWithoutMarkingRestoreTheModeTheyFound) {
  symbols.use_marking = false;
  unit("proc P(integer a)\n a = 1\n P(2)\n for a = 1 to 2\n endfor\nend\n");
  EXPECT_FALSE(symbols.use_marking);
  EXPECT_EQ(std::string::npos, out.find("Error")) << out;
}

}  // namespace
