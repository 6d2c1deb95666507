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

TEST_P(CallListings, Compile) {
  const CallCase& c = GetParam();
  unit(std::string("proc P(integer n, string s)\n") + c.source + "end\n");
  std::string code = body("P");
  const std::string head = "PARAMS 8; ";
  ASSERT_EQ(0u, code.find(head)) << code;
  code = code.substr(head.size());
  const std::string tail = code == "RET" ? "RET" : "; RET";
  ASSERT_EQ(code.size() - tail.size(), code.rfind(tail)) << code;
  code.erase(code.size() - tail.size());
  EXPECT_EQ(c.listing, code) << c.source;
  EXPECT_EQ(std::string::npos, out.find("Error")) << out;
}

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
  EXPECT_EQ(
      "PARAMS 4; ENTER 268; INITSTR -11; ADRLOC -11; PUSH; ADRLOC -268; PUSH; LDLOCB 12; PUSH; CALL 0; STSTR 255; "
      "STSTR 9; PREPEXT; LDLOCB 12; PUSHVAL; CALLEXT " + std::to_string(global("E")->addr) + "; RET",
      body("P"));
}

TEST_F(CallsTest, MenuOrIntegerArgument) {
  // An integer variable is passed by value this time only.
  unit("proc P(integer n)\n SetMenuBar(n)\n SetMenuBar(n)\nend\n");
  EXPECT_EQ("PARAMS 4; LDLOCB 12; PUSHVAL; CMD 895; LDLOCB 12; PUSHVAL; CMD 895; RET", body("P"));
  const BuiltinRow* row = builtin_lookup(BT_COMMANDS, "SetMenuBar");
  ASSERT_NE(nullptr, row);
  EXPECT_EQ(3, row->params.mode(0));
}

TEST_F(CallsTest, FarCodeOffsetDrawsAPlainConsoleNote) {
  bool existed = false;
  Symbol* m = symbol_declare(existed, 0, 0, 0, DECL_GLOBAL, symbols.global_scope, "M");
  m->kind = SK_MENU;
  m->type = TYPE_INTEGER;
  m->addr = 40000;
  m->flags = SF_DEFINED | SF_USED;
  unit("proc P()\n integer i\n i = 0\n SetMenuBar(M)\nend\n");
  EXPECT_EQ("ENTER 4; LDLIT0; STLOCB -4; LDLITINT -25536; PUSHINT; CMD 895; RET", body("P"));
  EXPECT_NE(std::string::npos,
            out.find(") LDLITINT menu integer ptr may not work with offset: 40000\nFollowed by PUSHINT\n"))
      << out;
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
  unit("proc P(integer n)\n n = Val(Str(n))\nend\n");
  EXPECT_FALSE(calls.in_arguments);
  EXPECT_EQ(std::string::npos, out.find("Error")) << out;
}

TEST_F(CallsTest, CallByNameLooksInTheGlobalScopeFirst) {
  start(CTX_PROC_BODY);
  bool existed = false;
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
