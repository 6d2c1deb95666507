// Calls of built-in commands, user procedures and menus.
#include "parser/calls.h"
#include "symbols/builtins.h"
#include "unit_fixture.h"

namespace {

using CallsTest = UnitTest;

struct CallCase {
  const char* source;   // the statements of proc P(integer n, string s)
  const char* listing;  // the code of P without PARAMS and RET
};

class CallListings : public UnitTest, public ::testing::WithParamInterface<CallCase> {};

// Compiles the statements inside P and compares the code left between a fixed head and tail. Both
// are asserted, not just expected, because the cuts below rely on them being there.
TEST_P(CallListings, Compile) {
  const CallCase& c = GetParam();
  unit(std::string("proc P(integer n, string s)\n") + c.source + "end\n");
  std::string code = body("P");
  const std::string head = "PARAMS 8; ";
  ASSERT_EQ(0u, code.find(head)) << code;
  code = code.substr(head.size());
  // Statements that make no code leave RET alone, with no separator before it; Left(0) is such a
  // case.
  const std::string tail = code == "RET" ? "RET" : "; RET";
  ASSERT_EQ(code.size() - tail.size(), code.rfind(tail)) << code;
  code.erase(code.size() - tail.size());
  EXPECT_EQ(c.listing, code) << c.source;
  EXPECT_EQ(std::string::npos, out.find("Error")) << out;
}

// In these listings n is at offset 16 and s at 12. Locals and buffers go below zero, and a string
// takes two bytes more than its length: t[20] uses 22 and two 255-character buffers 257 each, so
// ENTER is 22 + 257 + 257 = 536. The count picks the form of a repeat: Left(3) is written out
// three times, Left(6) loops, and Left(n) jumps over the loop when n is zero.
const CallCase CALL_CASES[] = {
    // Repeat counts: none, unrolled, a loop, a skipped loop, nothing.
    {"Left()\n", "CMD 1"},
    {"Left(3)\n", "CMD 1; CMD 1; CMD 1"},
    {"Left(6)\n", "LDLITBYTE 6; PUSH; CMD 1; REPEAT -2"},
    {"Left(n)\n", "LDLOCB 16; JZS 5; PUSH; CMD 1; REPEAT -2"},
    {"Left(0)\nLeft(-2)\n", ""},
    // A class-1 command with arguments uses the row after it.
    {"AbandonFile()\n", "CMD 329"},
    {"AbandonFile(n)\n", "LDLOCB 16; PUSHVAL; CMD 346"},
    // String results: a buffer first; STSTR after codes of 1024 and more.
    {"string t[20]\nt = SubStr(s, 2)\n",
     "ENTER 536; INITSTR -22; ADRLOC -22; PUSH; ADRLOC -279; PUSH; LDLOCB 12; PUSHBUF -536 255; LDLITBYTE 2; "
     "PUSHINT; LDLITINT 255; PUSHINT; CMD 1297; STSTR 255; STSTR 20"},
    {"string t[5]\nt = CurrDir()\n", "ENTER 264; INITSTR -7; ADRLOC -7; PUSH; ADRLOC -264; PUSH; CMD 368; STSTR 5"},
    // Optional arguments: an omitted integer is 0, an empty one -1.
    {"AbandonEditor()\n", "LDLIT0; PUSHINT; CMD 291"},
    {"HookDisplay(,,P,)\n", "LDLITBYTE -1; PUSHINT; LDLITBYTE -1; PUSHINT; LDLITINT 0; PUSHINT; LDLITBYTE -1; PUSHINT; CMD 821"},
    // Variable argument lists.
    {"WriteLine(\"a\", 1)\n",
     "ENTER 257; LDSTR \"a\"; PUSH; ADRLOC -257; SWAP; STSTR 255; PUSH; LDLIT1; PUSHVAL; LDLIT0; CMD 788; CATSTR "
     "255; CMD 274; CMD 275"},
    // One piece stays alone; Format has no command of its own.
    {"string t[5]\nt = Format(\"ab\")\nt = Format()\n",
     "ENTER 7; INITSTR -7; ADRLOC -7; PUSH; LDSTR \"ab\"; STSTR 5; ADRLOC -7; PUSH; LDSTR \"\"; STSTR 5"},
    {"WriteLine()\n", "CMD 275"},
    {"Write(n:4:\"0\":16; s:3)\n",
     "ENTER 257; LDLOCB 16; PUSHVAL; LDLITBYTE 4; PUSH; LDLITBYTE 48; PUSH; LDLITBYTE 16; CMD 799; POP; CMD 800; "
     "POP; CMD 788; PUSH; ADRLOC -257; SWAP; STSTR 255; PUSH; LDSTR \" \"; CATSTR 255; PUSH; LDLOCB 12; PUSHSTR; "
     "LDLITBYTE 3; CMD 787; CATSTR 255; CMD 274"},
    {"Write(n;s)\n",
     "ENTER 257; LDLOCB 16; PUSHVAL; LDLIT0; CMD 788; PUSH; ADRLOC -257; SWAP; STSTR 255; PUSH; LDSTR \" \"; "
     "CATSTR 255; PUSH; LDLOCB 12; CATSTR 255; CMD 274"},
};
INSTANTIATE_TEST_SUITE_P(Calls, CallListings, ::testing::ValuesIn(CALL_CASES));

TEST_F(CallsTest, UserCallsOfEveryKind) {
  unit("string proc S(integer a)\n return(\"x\")\nend\n"
       "dll \"lib\"\n proc E(integer a)\nend\n"
       "proc P(integer n)\n string t[9]\n t = S(n)\n E(n)\nend\n");
  // S returns a string, so the address of a buffer is pushed before its argument. The frame is 9 +
  // 2 bytes for t and 255 + 2 for the buffer, 268 in all. CALL 0 holds because S is compiled
  // first, at the start of the code; the operand for E is read from its symbol, so the test does
  // not fix its value.
  EXPECT_EQ(
      "PARAMS 4; ENTER 268; INITSTR -11; ADRLOC -11; PUSH; ADRLOC -268; PUSH; LDLOCB 12; PUSH; CALL 0; STSTR 255; "
      "STSTR 9; PREPEXT; LDLOCB 12; PUSHVAL; CALLEXT " + std::to_string(global("E")->addr) + "; RET",
      body("P"));
}

TEST_F(CallsTest, MenuOrIntegerArgument) {
  // An integer variable is passed by value this time only.
  unit("proc P(integer n)\n SetMenuBar(n)\n SetMenuBar(n)\nend\n");
  EXPECT_EQ("PARAMS 4; LDLOCB 12; PUSHVAL; CMD 895; LDLOCB 12; PUSHVAL; CMD 895; RET", body("P"));
  // Passing by value must not be written into the shared table row: the mode is still 3 after both
  // calls, which a menu argument needs to be passed with PUSHINT.
  const BuiltinRow* row = builtin_lookup(BT_COMMANDS, "SetMenuBar");
  ASSERT_NE(nullptr, row);
  EXPECT_EQ(3, row->params.mode(0));
}

TEST_F(CallsTest, FarCodeOffsetDrawsAPlainConsoleNote) {
  bool existed = false;
  // The menu is declared by hand so that it can have an address beyond 32767 without code of that
  // size before it. As a signed 16-bit literal, 40000 becomes 40000 - 65536 = -25536.
  Symbol* m = symbol_declare(existed, 0, 0, 0, DECL_GLOBAL, symbols.global_scope, "M");
  m->kind = SK_MENU;
  m->type = TYPE_INTEGER;
  m->addr = 40000;
  m->flags = SF_DEFINED | SF_USED;
  unit("proc P()\n integer i\n i = 0\n SetMenuBar(M)\nend\n");
  EXPECT_EQ("ENTER 4; LDLIT0; STLOCB -4; LDLITINT -25536; PUSHINT; CMD 895; RET", body("P"));
  // Plain console text: the file, line and column of the argument.
  EXPECT_EQ("Compiling....\n(" + (dir / "0unit.s").string() +
                ":4:13) LDLITINT menu integer ptr may not work with offset: 40000\nFollowed by PUSHINT\n"
                "Note    0002  (2,10)     'i' is assigned a value but never used\n",
            out);
  EXPECT_EQ(0, console.exit_level);
}

TEST_F(CallsTest, NamedArgumentsOfTheWrongKind) {
  fatal_unit("proc P(integer n)\n HookDisplay(n)\nend\n");
  EXPECT_NE(std::string::npos, out.find("'Proc' type expected")) << out;
  // When errors do not end the run, 0 stands for the missing name.
  start(CTX_TOP_LEVEL);
  console.report_level = 1;
  unit("proc P()\n HookDisplay(nothing)\nend\n");
  EXPECT_EQ(0u, body("P").find("LDLIT0; PUSHINT")) << body("P");
}

TEST_F(CallsTest, ArgumentsNestAndRestoreTheFlag) {
  // Str is compiled while the arguments of Val are still open, so argument lists are nested two
  // deep here; the flag must be off again once the outer call is done.
  unit("proc P(integer n)\n n = Val(Str(n))\nend\n");
  EXPECT_FALSE(calls.in_arguments);
  EXPECT_EQ(std::string::npos, out.find("Error")) << out;
}

TEST_F(CallsTest, CallByNameLooksInTheGlobalScopeFirst) {
  start(CTX_PROC_BODY);
  bool existed = false;
  // Q is declared in the global scope and gives CALL with its address. Right is not declared here
  // and falls through to the built-in commands, and a name found in neither ends the run.
  Symbol* q = symbol_declare(existed, 0, 0, 0, DECL_GLOBAL, symbols.global_scope, "Q");
  q->kind = SK_PROC;
  q->addr = 5;
  q->flags = SF_DEFINED;
  source("Q()");
  compile_call_by_name();
  source("Right()");
  compile_call_by_name();
  EXPECT_EQ("CALL 5; CMD 2", code());
  source("Nothing()");
  expect_fatal(2, [] { compile_call_by_name(); });
  EXPECT_NE(std::string::npos, out.find("Undefined symbol 'Nothing' encountered")) << out;
}

}  // namespace

namespace {

// One argument compiled for a parameter of the given type code and pass
// mode, inside a body that knows a variable and a named body of each kind.
struct ArgumentCase {
  std::int32_t type;
  // Chooses how the value is pushed, for instance 3 for PUSHINT and 4 for PUSHVAL. With 0x4000
  // set, the low byte is a buffer length: 0x4020 gives 32 characters and two more bytes, hence
  // PUSHBUF -34 32.
  std::int32_t mode;
  const char* argument;  // the argument text; "" for an omitted one
  const char* listing;
};

// GoogleTest prints a failing case with this; without it a struct shows up as raw bytes.
std::ostream& operator<<(std::ostream& os, const ArgumentCase& c) {
  return os << c.type << "/" << c.mode << " (" << c.argument << ")";
}

// Declares symbols of different kinds, each at an address of its own, so a listing shows which one
// was used and how. Negative offsets are locals, small positive ones parameters, and the globals
// begin at 300. A string passed by reference takes two slots: vs has its address at 20 and its
// maximum length at 16.
class ArgumentListings : public UnitTest, public ::testing::WithParamInterface<ArgumentCase> {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    start(CTX_PROC_BODY);
    variable("n", TYPE_INTEGER, -4);
    variable("s", TYPE_STRING, -16, false, 10);
    variable("vi", TYPE_VAR_INTEGER, 12);
    variable("vs", TYPE_VAR_STRING, 20);
    variable("sp", TYPE_STRING_PARAM, 24);
    variable("r", TYPE_REGISTER, 300, true, 40);
    named("kp", SK_KEYDEF, TYPE_KEYDEF_PARAM, 28, false);
    named("K", SK_KEYDEF, TYPE_NONE, 1000, true);
    named("C", SK_CMDMAP, TYPE_NONE, 1100, true);
    named("M", SK_MENU, TYPE_INTEGER, 1200, true);
    named("D", SK_DATADEF, TYPE_NONE, 1300, true);
    named("H", SK_HELPDEF, TYPE_NONE, 1400, true);
    named("Q", SK_PROC, TYPE_NONE, 1500, true);
  }

  void named(const std::string& name, std::int32_t kind, std::int32_t type, std::int32_t addr, bool global) {
    Symbol* sym = variable(name, type, addr, global);
    sym->kind = kind;
  }
};

TEST_P(ArgumentListings, Compile) {
  const ArgumentCase& c = GetParam();
  const std::int32_t words[] = {1, 0, c.type, c.mode};
  source(std::string(c.argument) + ")");
  compile_arguments("Cmd", 1, words);
  // The closing parenthesis must be left for the caller as the current token; for an omitted
  // argument it is the only text there is.
  EXPECT_EQ(TK_RPAREN, token.code) << c;
  EXPECT_EQ(c.listing, code()) << c;
  EXPECT_EQ("", out) << c;
}

// A one-letter string for type 36 becomes its character code, 97 for "a". Mode 10 pushes an
// address, a maximum length and a plain type code: s gives 10 and 3112 - 3072 = 40, while n gives
// 0 and 3090 - 3072 = 18. Modes 11 and 13 add two to a string's address to step over the two bytes
// before its text.
const ArgumentCase ARGUMENT_CASES[] = {
    // Type codes.
    {18, 3, "n + 1", "LDLOCB -4; INC; PUSHINT"},
    {36, 2, "\"a\"", "LDLITBYTE 97; PUSHCHR"},
    {40, 5, "s", "ADRLOC -16; PUSHSTR"},
    {1064, 5, "sp", "LDLOCB 24; PUSHSTR"},
    {66, 3, "Q", "LDLITINT 1500; PUSHINT"},
    {256, 4, "r", "ADRGLB 300; PUSHVAL"},
    {2048, 4, "n", "ADRLOC -4; PUSHVAL"},
    {2048, 4, "vs", "LDLOCB 20; PUSHVAL"},
    {3090, 7, "n", "ADRLOC -4; PUSH"},
    {3090, 7, "vi", "LDLOCB 12; PUSH"},
    {3112, 16, "s", "ADRLOC -16; PUSH; LDLITBYTE 10; PUSH"},
    {3112, 16, "vs", "LDLOCB 20; PUSH; LDLOCB 16; PUSH"},
    {12288, 3, "K", "LDLITINT 1000; PUSHINT"},
    {13312, 3, "kp", "LDLOCB 28; PUSHINT"},
    {16384, 3, "C", "LDLITINT 1100; PUSHINT"},
    {17408, 3, "C", "LDLITINT 1100; PUSHINT"},
    {20480, 3, "M", "LDLITINT 1200; PUSHINT"},
    {23570, 3, "M", "LDLITINT 1200; PUSHINT"},
    // An integer variable for a menu-or-integer parameter is passed by value.
    {23570, 3, "n", "LDLOCB -4; PUSHVAL"},
    {24576, 3, "D", "LDLITINT 1300; PUSHINT"},
    {25600, 3, "D", "LDLITINT 1300; PUSHINT"},
    {28672, 3, "H", "LDLITINT 1400; PUSHINT"},
    {29696, 3, "H", "LDLITINT 1400; PUSHINT"},
    // Defaults of omitted arguments, by the type code.
    {66, 3, "", "LDLITBYTE -1; PUSHINT"},
    {18, 3, "", "LDLIT0; PUSHINT"},
    {3090, 4, "", "LDLIT0; PUSHVAL"},
    {3112, 4, "", "LDLIT0; PUSHVAL"},
    {40, 5, "", "LDSTR \"\"; PUSHSTR"},
    {12288, 3, "", "LDSTR \"\"; PUSHINT"},
    // Pass modes.
    {18, 1, "n", "LDLOCB -4"},
    {18, 0x8003, "", "LDLIT0; PUSHINT"},
    {40, 6, "s", "ADRLOC -16; PUSHBUF255 -257 255"},
    {40, 0x4020, "s", "ADRLOC -16; PUSHBUF -34 32"},
    {40, 0xC120, "s", "ADRLOC -16; PUSHBUF -34 32"},
    {18, 8, "n", "LDLOCB -4; PUSH"},
    {18, 14, "1", "PUSH1"},
    {40, 15, "s", "ADRLOC -16; PUSH"},
    {3090, 10, "n", "ADRLOC -4; PUSHVAL; LDLIT0; PUSHINT; LDLITBYTE 18; PUSHVAL"},
    {3112, 10, "s", "ADRLOC -16; PUSHVAL; LDLITBYTE 10; PUSHINT; LDLITBYTE 40; PUSHVAL"},
    {40, 11, "s", "ADRLOC -16; INC; INC; PUSHVAL"},
    {3112, 12, "vs", "LDLOCB 20; PUSHVAL; LDLOCB 16; PUSHINT"},
    {3112, 12, "", "LDLIT0; PUSHVAL; PUSHINT"},
    {3112, 13, "s", "ADRLOC -16; INC; INC; PUSHVAL; LDLITBYTE 10; PUSHINT"},
};
INSTANTIATE_TEST_SUITE_P(Calls, ArgumentListings, ::testing::ValuesIn(ARGUMENT_CASES));

}  // namespace

namespace {

// Every message of calls, with its exact text and position.
class CallMessages : public MessageTable {};
TEST_P(CallMessages, Exact) { check(); }

// Positions are line and column, both counted from 1. The first source shows that compiling goes
// on after an error, since its third line is reported too. In the last one Q takes two integers
// and gets one, so the comma is missed at the ")" in column 5.
const MessageCase CALL_MESSAGES[] = {
    // The name as written; the call is compiled all the same.
    {"proc Main()\n buildpickbuffer(\"a\", 1, 2)\n Left(1 2)\nend\n",
     "Error   2227  (2,2)      'buildpickbuffer' not supported in the Win32 version. See BuildPickBufferEx() "
     "command\n"
     "Error   2336  (3,9)      ')' expected\n"},
    {"proc Main()\n HookDisplay(5)\nend\n", "Error   2336  (2,14)     'Proc' type expected\n"},
    {"proc Main()\n Disable(Main)\nend\n", "Error   2336  (2,10)     'KeyDef' type expected\n"},
    {"proc Main()\n InsertData(5)\nend\n", "Error   2336  (2,13)     'Data' type expected\n"},
    {"proc Main()\n QuickHelp(Main)\nend\n", "Error   2336  (2,12)     'Help' type expected\n"},
    {"proc Main()\n integer n\n n = 1\n Intr(n, n)\nend\n",
     "Error   2227  (4,2)      'Intr' not supported in the Win32 version. \n"
     "Error   2336  (4,10)     'Register' type expected\n"},
    {"proc Q(cmdmap m)\nend\nproc Main()\n Q(Main)\nend\n",
     "Note    0001  (1,15)     'm' declared but never used\nError   2336  (4,4)      'CmdMap' type expected\n", true},
    {"proc Main()\n integer n\n n = Addr(5)\nend\n", "Error   2336  (3,11)     variable expected\n"},
    {"proc Main()\n Left 1\nend\n", "Error   2336  (2,7)      '(' expected\n"},
    {"proc Main()\n SubStr(\"a\", 1 2)\nend\n", "Error   2336  (2,16)     ',' expected\n"},
    {"proc Q(integer a, integer b)\n Left(a + b)\nend\nproc Main()\n Q(1)\nend\n",
     "Error   2336  (5,5)      ',' expected\n"},
};
INSTANTIATE_TEST_SUITE_P(Calls, CallMessages, ::testing::ValuesIn(CALL_MESSAGES));

TEST_F(CallsTest, MessagesOfDirectCalls) {
  // The message, without the line naming a newly shown file.
  auto message = [this] { return out.rfind("File: ", 0) == 0 ? out.substr(out.find('\n') + 1) : out; };
  start(CTX_PROC_BODY);
  Symbol* v = variable("v", TYPE_INTEGER, -4);
  source("v()");
  // v is an integer variable, so it cannot be called. The position is that of the token reached,
  // ")" in column 3, and not that of the name.
  expect_fatal(2, [&] { compile_user_call(*v); });
  EXPECT_EQ("Error   2343  (1,3)      Procedure or Menu 'v' not found\n", message());;

  const std::int32_t menu[] = {1, 0, 20480, 3};
  // The two blanks put v in column 3, which is where the message has to point.
  source("  v)");
  out.clear();
  expect_fatal(2, [&] { compile_arguments("", 0, menu); });
  EXPECT_EQ("Error   2336  (1,3)      'Menu' type expected\n", message());;

  // Type code 99 is refused before the argument is compiled, so the position is still v in column
  // 1.
  const std::int32_t unknown_type[] = {1, 0, 99, 3};
  source("v)");
  out.clear();
  expect_fatal(2, [&] { compile_arguments("", 0, unknown_type); });
  EXPECT_EQ("Error   2333  (1,1)      syntax error\n", message());;

  // An unknown pass mode is noticed only after the value has been compiled, so the position has
  // moved on to ")" in column 2.
  const std::int32_t unknown_mode[] = {1, 0, 18, 9};
  source("v)");
  out.clear();
  expect_fatal(2, [&] { compile_arguments("", 0, unknown_mode); });
  EXPECT_EQ("Error   2333  (1,2)      syntax error\n", message());;
}

}  // namespace
