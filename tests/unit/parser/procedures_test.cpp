// Procedure headers, frames, bodies and external blocks.
#include "parser/procedures.h"
#include "unit_fixture.h"

namespace {

using ProceduresTest = UnitTest;

// No parameters and no locals mean neither PARAMS nor ENTER. The size of 2 counts one byte for the
// command and one for RET.
TEST_F(ProceduresTest, BodyWithoutFrameIsItsCodeAndRet) {
  unit("proc P()\n Left()\nend\n");
  EXPECT_EQ("CMD 1; RET", body("P"));
  EXPECT_EQ(2, procedures.body_size);
}

// The last parameter has the lowest address: b at 12, the two words of s at 16 and 20, a at 24.
// That makes 4 + 8 + 4 = 16 bytes. In params the count comes first, and after a zero each
// parameter has a pair of entries in source order.
TEST_F(ProceduresTest, ParametersCountBackwardsFromTwelve) {
  unit("proc P(integer a, var string s, integer b)\n b = a\n s = \"xy\"\nend\n");
  Symbol* p = global("P");
  ASSERT_NE(nullptr, p);
  EXPECT_EQ(16, p->size);
  EXPECT_EQ((std::vector<std::int32_t>{3, 0, 18, 7, 3112, 16, 18, 7}), p->params);
  // a at 24, b at 12; the var string's pointer at 20 and its maximum length at 16.
  EXPECT_EQ("PARAMS 16; LDLOCB 24; STLOCB 12; LDLOCB 20; PUSH; LDSTR \"xy\"; PUSH; LDLOCB 16; STSTRP; RET", body("P"));
}

TEST_F(ProceduresTest, FrameSizeIsLocalsPlusTemporaries) {
  // 12 bytes of the string, 257 of the temporary str() builds its text in.
  unit("proc P(integer n)\n string s[10]\n s = Str(n)\nend\n");
  // Finding the text at position 0 checks only how the listing starts. The string begins at -12
  // and the temporary lies below it, at -12 - 257 = -269.
  EXPECT_EQ(0u, body("P").find("PARAMS 4; ENTER 269; INITSTR -12; ADRLOC -12; PUSH; ADRLOC -269")) << body("P");
}

// The closing return(2) supplies the RET at the end, and no second one follows it. Jump distances
// count from the operand byte: JZS 3 passes that byte, LDLIT1 and RET, and lands on LDLITBYTE 2.
TEST_F(ProceduresTest, FinalReturnIsTheOnlyRet) {
  unit("integer proc F(integer a)\n if a\n  return(1)\n endif\n return(2)\nend\n");
  EXPECT_EQ("PARAMS 4; LDLOCB 12; JZS 3; LDLIT1; RET; LDLITBYTE 2; RET", body("F"));
  EXPECT_EQ("Compiling....", out);
}

// Counted from its operand byte, JZS 4 passes that byte, RET and the two bytes of JMPS, so it
// reaches the same final RET as JMPS 1. That RET has to stay even though both branches return.
TEST_F(ProceduresTest, JumpsToTheEndLandOnAFinalRet) {
  unit("proc P(integer a)\n if a\n  return()\n else\n  return()\n endif\nend\n");
  // The JZ goes to the second RET, the JMP of the then part to the last.
  EXPECT_EQ("PARAMS 4; LDLOCB 12; JZS 4; RET; JMPS 1; RET", body("P"));
}

TEST_F(ProceduresTest, ReturnValueExpected) {
  unit("integer proc F(integer a)\n if a\n  return(1)\n endif\nend\nstring proc S()\nend\n");
  EXPECT_EQ(
      "Compiling....\nWarning 1104  (6,1)      Return value expected\n"
      ".\nWarning 1104  (8,1)      Return value expected\n",
      out);
  EXPECT_EQ("LDSTR \"\"; RET", body("S"));
}

// The name after end is optional, as Q shows. A wrong name is fatal, so that case runs through
// fatal_unit after a fresh start.
TEST_F(ProceduresTest, NameAfterEndMustBeTheProcedures) {
  unit("proc P()\nend P\nproc Q()\nend\n");
  EXPECT_EQ("Compiling.....", out);
  start(CTX_TOP_LEVEL);
  fatal_unit("proc P()\nend Q\n");
  EXPECT_NE(std::string::npos, out.find("identifier 'P' expected")) << out;
}

// Until a body comes, the address stays -1. A body whose parameter types differ from the forward
// header is reported at the procedure's name, and compilation goes on, which is why unit() is
// enough here.
TEST_F(ProceduresTest, ForwardDeclarationEmitsNothingAndMustAgree) {
  unit("forward proc F(integer a)\n");
  EXPECT_EQ(0, code_size());
  EXPECT_EQ(-1, global("F")->addr);
  start(CTX_TOP_LEVEL);
  unit("forward proc F(integer a)\nproc F(string a)\nend\n");
  EXPECT_NE(std::string::npos, out.find("Error   2217  (2,6)      Error in redeclaration of 'F'")) << out;
}

// P starts at 0 and holds two calls of three bytes and a RET, so Q lands at 2 * 3 + 1 = 7. Both
// calls, compiled while that address was unknown, must show it.
TEST_F(ProceduresTest, ForwardCallsAreResolvedWhenTheBodyComes) {
  unit("forward proc Q()\nproc P()\n Q()\n Q()\nend\nproc Q()\nend\n");
  std::int32_t q = global("Q")->addr;
  EXPECT_EQ(7, q);
  EXPECT_EQ("CALL 7; CALL 7; RET", body("P"));
  // A call after the definition writes the address directly.
  start(CTX_TOP_LEVEL);
  // Q is now first and consists of a lone RET at address 0.
  unit("proc Q()\nend\nproc P()\n Q()\nend\n");
  EXPECT_EQ("CALL 0; RET", body("P"));
}

// A forward header may be followed by one body, but a second body for the same name stops the
// compilation.
TEST_F(ProceduresTest, SecondBodyIsADuplicate) {
  fatal_unit("proc P()\nend\nproc P()\nend\n");
  EXPECT_NE(std::string::npos, out.find("duplicate identifier 'P'")) << out;
}

// Public procedures are marked used without any call, and protected ones carry the public flag as
// well as their own.
TEST_F(ProceduresTest, PublicProcedures) {
  unit("public proc P()\nend\nprotected proc Q()\nend\n");
  EXPECT_EQ(SF_PUBLIC | SF_USED, global("P")->flags & (SF_PUBLIC | SF_USED | SF_PROTECTED));
  EXPECT_EQ(SF_PUBLIC | SF_USED | SF_PROTECTED, global("Q")->flags & (SF_PUBLIC | SF_USED | SF_PROTECTED));
  start(CTX_TOP_LEVEL);
  unit("public proc P(integer a)\n a = a\nend\n");
  EXPECT_NE(std::string::npos, out.find("Error   2202  (1,1)      Parameters not allowed for 'PUBLIC' procedures"))
      << out;
  start(CTX_TOP_LEVEL);
  // The same source is accepted when unit() gets true as its second argument.
  unit("public proc P(integer a)\n a = a\nend\n", true);
  EXPECT_EQ(std::string::npos, out.find("2202")) << out;
}

// Main is already declared before the unit is read, so its definition is compared with that header
// like one after a forward declaration. Adding an integer result makes the two differ.
TEST_F(ProceduresTest, PredefinedProceduresKeepTheirHeader) {
  unit("proc Main()\nend\n");
  EXPECT_EQ(std::string::npos, out.find("Error")) << out;
  start(CTX_TOP_LEVEL);
  unit("integer proc Main()\n return(1)\nend\n");
  EXPECT_NE(std::string::npos, out.find("Error in redeclaration of 'Main'")) << out;
}

TEST_F(ProceduresTest, ParameterModifiersAndTypes) {
  unit("dll \"lib\"\n proc A(integer a : word, string s : strref, var string t, string u : cstrval)\nend\n");
  EXPECT_NE(std::string::npos, out.find("Error   2230  (2,38)     Incompatible modifier 'strref'")) << out;
  // The modifier decides the second number of a pair: 3 for word, 11 for strref, 12 for the
  // unmodified var string, 6 for cstrval. The rejected strref is still recorded, so the count
  // stays 4.
  EXPECT_EQ((std::vector<std::int32_t>{4, 0, 18, 3, 1064, 11, 3112, 12, 1064, 6}), global("A")->params);
  start(CTX_TOP_LEVEL);
  fatal_unit("proc P(integer a : bogus)\nend\n");
  EXPECT_NE(std::string::npos, out.find("Undefined symbol 'bogus' encountered")) << out;
  start(CTX_TOP_LEVEL);
  fatal_unit("proc P(cmdmap m)\nend\n");
  EXPECT_NE(std::string::npos, out.find("Invalid parameter type")) << out;
  start(CTX_TOP_LEVEL);
  // These parameter types pass only with the second argument true; the cmdmap case above fails
  // without it.
  unit("proc P(cmdmap m, keydef k)\nend\n", true);
  EXPECT_EQ((std::vector<std::int32_t>{2, 0, 0x4400, 7, 0x3400, 7}), global("P")->params);
}

// Header and two records take five bytes each, one byte and a little-endian position, so the names
// start at 15. "lib" with its zero fills 15 to 18, "A" starts at 19 and "bee" at 21. The angle
// brackets are dropped, and B is listed under the name given after its colon.
TEST_F(ProceduresTest, DllBlockRecords) {
  unit("dll \"<lib>\"\n proc A(integer x)\n proc pascal B() : \"bee\"\nend\n");
  // Header: 0xC0 and the library name's position; one record per procedure.
  const std::vector<std::uint8_t> expected = {0xC0, 15, 0, 0, 0, 0x20, 19, 0, 0, 0, 0x00, 21, 0, 0, 0,
                                              'l',  'i', 'b', 0, 'A', 0, 'b', 'e', 'e', 0};
  EXPECT_EQ(expected, image());
  // The address of an external procedure is the position of its record, right after the five
  // header bytes.
  EXPECT_EQ(5, global("A")->addr);
  EXPECT_EQ(10, global("B")->addr);
  EXPECT_EQ(SF_EXTERNAL | SF_ASSIGNED | SF_PLACED | SF_USED | SF_CDECL, global("A")->flags);
  EXPECT_EQ(SF_EXTERNAL | SF_ASSIGNED | SF_PLACED | SF_USED, global("B")->flags);
}

// The integer takes bytes 0 to 3 and 0x90 fills up to 15. X is at 16 + 1 = 17, while Y, without an
// offset, gets the position after the three bytes, 19. The block is laid out in full although the
// error was reported.
TEST_F(ProceduresTest, InlineBinaryStartsAtASixteenByteBoundary) {
  unit("integer g\nbinary\n 1 2 3\n proc X() : 1\n proc Y()\nend\n");
  EXPECT_NE(std::string::npos, out.find("'Binary' not supported in the Win32 version. ")) << out;
  std::vector<std::uint8_t> img = image();
  ASSERT_EQ(19u, img.size());
  EXPECT_EQ(0x90, img[4]);
  EXPECT_EQ(0x90, img[15]);
  EXPECT_EQ(1, img[16]);
  EXPECT_EQ(3, img[18]);
  EXPECT_EQ(17, global("X")->addr);
  EXPECT_EQ(19, global("Y")->addr);
  EXPECT_EQ(16, global("Y")->ext_start);
}

TEST_F(ProceduresTest, ReadFileName) {
  options().source_name = "/src/dir/prog.s";
  source("\"a.bin\"");
  std::string name;
  // The last token of the name, the literal or the closing bracket, is still current on return, so
  // the caller has to move past it.
  EXPECT_EQ(1, read_file_name(true, name));
  EXPECT_EQ("a.bin", name);
  EXPECT_EQ(TK_STRING_LITERAL, token.code);
  source("[\"b.bin\"]");
  EXPECT_EQ(1, read_file_name(false, name));
  // Here the directory of source_name is put in front of the name.
  EXPECT_EQ("/src/dir/b.bin", name);
  EXPECT_EQ(TK_RBRACKET, token.code);
  // With false a missing name only gives 0 and leaves the token alone, so the next call meets the
  // same 5 and, with true, ends fatally.
  source("5");
  EXPECT_EQ(0, read_file_name(false, name));
  expect_fatal(2, [&] { read_file_name(true, name); });
  EXPECT_NE(std::string::npos, out.find("filename expected")) << out;
}

}  // namespace

namespace {

// Every message of procedure headers, bodies and external blocks, with its
// exact text and position.
class ProcedureMessages : public MessageTable {};
TEST_P(ProcedureMessages, Exact) { check(); }

// Positions are line and column, both from 1: in "public 5" the 5 is at (1,8). Each expected text
// holds all messages of its source, so follow-up notes belong in it too.
const MessageCase PROCEDURE_MESSAGES[] = {
    {"public 5\n", "Error   2336  (1,8)      'integer', 'string', or 'proc' expected\n"},
    {"proc P(real r)\nend\n", "Error   2325  (1,8)      Invalid parameter type\n"},
    {"proc P(var real r)\nend\n", "Error   2325  (1,12)     Invalid parameter type\n"},
    {"proc P(var integer i : strptrref)\n i = 1\nend\n",
     "Error   2230  (1,24)     Incompatible modifier 'strptrref'\n"},
    {"proc P(integer a : bogus)\nend\n", "Error   2335  (1,20)     Undefined symbol 'bogus' encountered\n"},
    {"forward proc F(integer a)\nproc F(string a)\nend\n",
     "Error   2217  (2,6)      Error in redeclaration of 'F'\n"
     "Note    0002  (2,15)     'a' is assigned a value but never used\n"},
    {"forward proc F(integer a)\nproc F(var integer a)\n Left(a)\nend\n",
     "Error   2217  (2,6)      Error in redeclaration of 'F'\n"},
    {"forward proc F(integer a)\nproc F()\nend\n", "Error   2217  (2,6)      Error in redeclaration of 'F'\n"},
    {"forward proc A()\ndll \"x\"\n proc A()\nend\n", "Error   2217  (3,7)      Error in redeclaration of 'A'\n"},
    {"proc Main(integer a)\n Left(a)\nend\n", "Error   2217  (1,6)      Error in redeclaration of 'Main'\n"},
    // At the token after `end` and the procedure's name.
    {"integer proc F()\nend F\nproc Main()\nend\n", "Warning 1104  (3,1)      Return value expected\n"},
    {"proc P()\nend Q\n", "Error   2336  (2,5)      identifier 'P' expected\n"},
    {"public proc P(integer a)\n Left(a)\nend\n", "Error   2202  (1,1)      Parameters not allowed for 'PUBLIC' procedures\n"},
    {"protected proc P(integer a)\n Left(a)\nend\n",
     "Error   2202  (1,1)      Parameters not allowed for 'PUBLIC' procedures\n"},
    {"forward 5\n", "Error   2341  (1,9)      Procedure, Menu, or KeyDef expected\n"},
    {"forward integer x\n", "Error   2336  (1,17)     'proc' keyword expected\n"},
    // The whole block is still read: the error after it is found.
    {"binary\n 1 2\n proc X() : 1\nend\nproc P(integer a)\n a = \"x\"\nend\n",
     "Error   2227  (1,1)      'Binary' not supported in the Win32 version. \n"
     "Error   2302  (6,4)      type mismatch error\n"},
    {"binary\n 1 ; 2\nend\n",
     "Error   2227  (1,1)      'Binary' not supported in the Win32 version. \n"
     "Error   2333  (2,4)      syntax error\n"},
    {"binary [5]\nend\n",
     "Error   2227  (1,1)      'Binary' not supported in the Win32 version. \n"
     "Error   2322  (1,9)      filename expected\n"},
};
// Cases are numbered by their place in the table, so a row inserted in the middle renumbers the
// tests after it.
INSTANTIATE_TEST_SUITE_P(Procedures, ProcedureMessages, ::testing::ValuesIn(PROCEDURE_MESSAGES));

}  // namespace

namespace {

// The offsets after the colons count from the start of the file's bytes at 16, which puts A at 16
// + 0 and B at 16 + 3 = 19.
TEST_F(ProceduresTest, BinaryBlockFromAFile) {
  const std::string file = (dir / "blob.bin").string();
  std::ofstream(file, std::ios::binary) << std::string("\x01\x02\x03\x04\x05", 5);
  unit("integer g\nbinary \"" + file + "\"\n proc A() : 0\n integer proc B(integer x) : 3\nend\n");
  EXPECT_EQ("Compiling...\nError   2227  (2,1)      'Binary' not supported in the Win32 version. \n", out);
  // The file's bytes from the next multiple of 16, the headers' code cut away.
  const std::vector<std::uint8_t> expected = {0,    0,    0,    0,    0x90, 0x90, 0x90, 0x90, 0x90, 0x90, 0x90,
                                              0x90, 0x90, 0x90, 0x90, 0x90, 1,    2,    3,    4,    5};
  EXPECT_EQ(expected, image());
  EXPECT_EQ(16, global("A")->addr);
  EXPECT_EQ(19, global("B")->addr);
  EXPECT_EQ(16, global("B")->ext_start);
  EXPECT_EQ(SF_EXTERNAL | SF_ASSIGNED | SF_PLACED | SF_USED | SF_CDECL, global("B")->flags);
  // An integer parameter without modifier has 4 here, where an ordinary procedure records 7.
  EXPECT_EQ((std::vector<std::int32_t>{1, 0, 18, 4}), global("B")->params);
}

TEST_F(ProceduresTest, BinaryFileThatDoesNotFit) {
  const std::string file = (dir / "big.bin").string();
  std::ofstream(file, std::ios::binary) << std::string(static_cast<std::size_t>(codegen.code.capacity) + 1, '\x55');
  EXPECT_EQ(
      "Error   2227  (1,1)      'Binary' not supported in the Win32 version. \n"
      "Error   2332  (2,1)      Macro too long\n",
      messages("binary \"" + file + "\"\nend\n"));
  // The buffer is filled exactly to its capacity and not beyond.
  EXPECT_EQ(codegen.code.capacity, code_size());
}

// The type is read as the result type of a procedure, so the error comes at x in column 10, where
// proc was due.
TEST_F(ProceduresTest, OnlyProceduresFollowAFilesBytes) {
  const std::string file = (dir / "blob.bin").string();
  std::ofstream(file, std::ios::binary) << "ab";
  EXPECT_EQ(
      "Error   2227  (1,1)      'Binary' not supported in the Win32 version. \n"
      "Error   2336  (2,10)     'proc' keyword expected\n",
      messages("binary \"" + file + "\"\n integer x\nend\n"));
}

// PREPEXT comes before the arguments, and each argument is pushed as soon as it is loaded, PUSHVAL
// for the integer and PUSHSTR for the string. A has no offset and follows the two bytes, hence
// CALLEXT 2; B names offset 0.
TEST_F(ProceduresTest, CallsOfExternalProcedures) {
  unit("binary\n 1 2\n proc A(integer a, string s : strval)\n proc B() : 0\nend\n"
       "proc P(integer n)\n A(n, \"x\")\n B()\nend\n");
  EXPECT_EQ("PARAMS 4; PREPEXT; LDLOCB 12; PUSHVAL; LDSTR \"x\"; PUSHSTR; CALLEXT 2; PREPEXT; CALLEXT 0; RET",
            body("P"));
}

}  // namespace
