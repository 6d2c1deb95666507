/*
 * Checks how debugger records are collected during compilation and then written as a block of text
 * records. The tests play the compiler's part: they set the token, symbol and option state, call
 * the debug functions, and look either at the lists in debug_info or at the finished block. In the
 * block, a 50-byte header is followed by the counts, then the sources, procedures, variables and
 * lines. Numbers are hexadecimal in columns of fixed width, so a record can be read by position.
 */
#include "output/debug_info.h"

#include <string>
#include <vector>

#include "output/debug_sources.h"
#include "source/token.h"
#include "symbols/symbols.h"
#include "test_support.h"

namespace {

class DebugInfoTest : public CompilerTest {
 protected:
  void SetUp() override {
    CompilerTest::SetUp();
    options().want_debug_info = true;
  }

  // The records after the header, as texts; checks each length byte.
  static std::vector<std::string> records() {
    std::vector<std::uint8_t> block = debug_info_block();
    std::vector<std::string> texts;
    std::size_t at = 50;
    while (at < block.size()) {
      // One byte holds the length, which limits a record to 255 characters.
      std::size_t length = block[at];
      EXPECT_LE(at + 1 + length, block.size());
      texts.emplace_back(reinterpret_cast<const char*>(block.data() + at + 1), length);
      at += 1 + length;
    }
    return texts;
  }

  static Symbol* declare(std::string_view name, ScopeHolder& scope, int decl_flags) {
    bool existed = false;
    return symbol_declare(existed, 1, 1, 1, decl_flags, scope, name);
  }
  static Symbol* variable(std::string_view name, ScopeHolder& scope, int decl_flags, std::int32_t type,
                          std::int32_t addr, std::int32_t size) {
    Symbol* sym = declare(name, scope, decl_flags);
    sym->kind = SK_VARIABLE;
    sym->type = type;
    sym->addr = addr;
    sym->size = size;
    sym->src_pos = 1;
    return sym;
  }
};

TEST_F(DebugInfoTest, HeaderIsKindFour) {
  std::vector<std::uint8_t> block = debug_info_block();
  ASSERT_GE(block.size(), 50u);
  // The explicit length 10 covers two 0xFF bytes, seven letters and the kind byte.
  EXPECT_EQ(std::string("\xFF\xFFTavriQ0\x04", 10), std::string(block.begin(), block.begin() + 10));
  for (std::size_t i = 10; i < 50; ++i) EXPECT_EQ(0, block[i]) << i;
}

// One source, one procedure with two locals, one global, three lines.
TEST_F(DebugInfoTest, RecordsOfASmallUnit) {
  // The second value is written before the first, each in four digits, giving 5a8f7a21.
  debug_add_source(0x7A21, 0x5A8F, "/src/prog.s");
  token.source_index = 1;
  Symbol* proc = declare("Main", symbols.global_scope, DECL_GLOBAL);
  proc->kind = SK_PROC;
  proc->addr = 8;
  proc->src_pos = 1;
  proc->debug_index = debug_procedure_number();
  symbols.context = CTX_PROC_BODY;
  for (int line : {3, 4, 5}) {
    token.line = line;
    // Positions 11, 12 and 13 appear in the line records as b, c and d.
    debug_line(8 + line);
  }
  // The count calls name no variable, so the state at the call decides what they count: these two
  // happen inside a procedure body, the later one at top level after debug_next_procedure.
  debug_count_variable();
  debug_count_variable();
  // The last argument is the number of the procedure that owns the variable, or 0 for a global.
  debug_add_variable(*variable("a", symbols.local_scope, DECL_LOCAL, TYPE_INTEGER, -4, 0), 1);
  debug_add_variable(*variable("s", symbols.local_scope, DECL_LOCAL, TYPE_STRING, -20, 10), 1);
  // The end position 19 is written as 13 in the procedure's record, after its start 8.
  proc->debug_end = 19;
  debug_next_procedure();
  symbols.context = CTX_TOP_LEVEL;
  debug_count_variable();
  debug_add_variable(*variable("g", symbols.global_scope, DECL_GLOBAL, TYPE_INTEGER, 0x8089, 4), 0);

  // The counts have 2 for the locals in the second column, 3 for the lines in the fourth and the
  // number of sources last. Addresses take eight digits, so -20 becomes ffffffec. In the record of
  // the string, the size 10 is the letter a just before the name s.
  std::vector<std::string> expected = {
      "   1   2   1   3   1",
      "   15a8f7a21/src/prog.s",
      " 1   1   8  13   2   0   0   2Main",
      " 1fffffffc  12   0a",
      " 1ffffffec  28   as",
      " 1    8089  12   4g",
      " 1   b   3",
      " 1   c   4",
      " 1   d   5",
  };
  EXPECT_EQ(expected, records());
}

TEST_F(DebugInfoTest, FieldsTooWideBecomeStars) {
  for (int i = 0; i < 256; ++i) debug_add_source(0, 0, "f");
  // 256 is 100 in hexadecimal, one digit too many for the two-digit source column, yet it fits the
  // four-digit count in the first record.
  token.source_index = 256;
  token.line = 0x8000;
  // 0x8123 would fit four digits but is still refused: from 0x8000 on, positions and lines count
  // as too wide.
  debug_line(0x8123);
  std::vector<std::string> r = records();
  EXPECT_EQ(" 100", r[0].substr(16, 4));
  EXPECT_EQ("**********", r.back());  // source, position and line all too wide
}

TEST_F(DebugInfoTest, LongSourceNamesKeepTheirEnd) {
  std::string name(300, 'd');
  name.replace(name.size() - 6, 6, "prog.s");
  debug_add_source(0, 0, name);
  std::vector<std::string> r = records();
  ASSERT_EQ(2u, r.size());
  EXPECT_EQ(255u, r[1].size());
  EXPECT_EQ("   1   0   0", r[1].substr(0, 12));
  // Twelve characters of number and values leave 255 - 12 = 243 for the name, and the cut is made
  // at the front so the file name survives.
  EXPECT_EQ(name.substr(name.size() - 243), r[1].substr(12));
}

TEST_F(DebugInfoTest, VariableNamesKeepSixtyFourCharactersAndRegisterMembersTheirRegister) {
  Symbol* reg = variable("r", symbols.global_scope, DECL_GLOBAL, TYPE_REGISTER, 0, 40);
  Symbol* member = variable("ax", symbols.global_scope, DECL_GLOBAL, TYPE_INTEGER, 4, 0);
  // The owner makes the member's name r.ax and lets it be recorded, although its owner is not.
  member->owner = reg;
  debug_add_variable(*reg, 0);  // the register itself has no record
  debug_add_variable(*member, 0);
  std::string long_name(80, 'v');
  debug_add_variable(*variable(long_name, symbols.global_scope, DECL_GLOBAL, TYPE_INTEGER, 8, 0), 0);
  Symbol* constant = variable("c", symbols.global_scope, DECL_GLOBAL, TYPE_INTEGER, 0, 0);
  constant->flags = SF_CONSTANT;
  debug_add_variable(*constant, 0);
  // Four calls leave two records: the register and the constant are passed over.
  ASSERT_EQ(2u, debug_info.variables.size());
  EXPECT_EQ("r.ax", debug_info.variables[0].name);
  EXPECT_EQ(std::string(64, 'v'), debug_info.variables[1].name);
}

TEST_F(DebugInfoTest, NothingIsRecordedInForwardOrExternalModeOrWithoutTheOption) {
  Symbol* v = variable("p", symbols.local_scope, DECL_LOCAL, TYPE_INTEGER, 12, 0);
  // Each of the three conditions is tried alone: a mode is switched off again before the next one
  // is tested.
  symbols.forward_mode = true;
  debug_line(1);
  debug_add_variable(*v, 1);
  symbols.forward_mode = false;
  debug_set_external_mode(true);
  debug_line(2);
  debug_add_variable(*v, 1);
  debug_set_external_mode(false);
  options().want_debug_info = false;
  debug_line(3);
  debug_add_variable(*v, 1);
  EXPECT_TRUE(debug_info.lines.empty());
  EXPECT_TRUE(debug_info.variables.empty());
}

TEST_F(DebugInfoTest, LineRecordsStopAtTheLimit) {
  for (std::size_t i = 0; i < DEBUG_LINE_LIMIT + 5; ++i) debug_line(static_cast<std::int32_t>(i));
  EXPECT_EQ(DEBUG_LINE_LIMIT, debug_info.lines.size());
  // The first records are kept and the five beyond the limit are dropped without an error.
  EXPECT_EQ(static_cast<std::int32_t>(DEBUG_LINE_LIMIT - 1), debug_info.lines.back().position);
}

TEST_F(DebugInfoTest, ShiftAndDropFollowTheCode) {
  for (std::int32_t pos : {10, 20, 30, 30, 40}) debug_line(pos);
  // Moves positions above 20 by -3: the record at 20 itself stays, and both records at 30 go to
  // 27.
  debug_shift_lines(-3, 20);
  std::vector<std::int32_t> positions;
  for (const DebugLine& l : debug_info.lines) positions.push_back(l.position);
  EXPECT_EQ((std::vector<std::int32_t>{10, 20, 27, 27, 37}), positions);
  // The bound is inclusive, so both records at 27 go along with the one at 37.
  debug_drop_lines_from(27);
  ASSERT_EQ(2u, debug_info.lines.size());
  EXPECT_EQ(20, debug_info.lines.back().position);
}

// A procedure number without a compiled body (an external or unplaced
// procedure) has no record; the variable indexes run on.
TEST_F(DebugInfoTest, ProceduresWithoutBodiesHaveNoRecord) {
  token.source_index = 1;
  Symbol* ext = declare("Ext", symbols.global_scope, DECL_GLOBAL);
  ext->kind = SK_PROC;
  // Address 0 looks like a placed procedure, so SF_EXTERNAL has to keep this one out of the block.
  ext->addr = 0;
  ext->flags = SF_EXTERNAL;
  ext->debug_index = 1;
  Symbol* unplaced = declare("Fwd", symbols.global_scope, DECL_GLOBAL);
  unplaced->kind = SK_PROC;
  unplaced->addr = -1;
  unplaced->debug_index = 1;
  Symbol* body = declare("Body", symbols.global_scope, DECL_GLOBAL);
  body->kind = SK_PROC;
  body->addr = 4;
  body->debug_end = 9;
  body->debug_index = 2;
  debug_next_procedure();
  debug_next_procedure();
  debug_add_variable(*variable("x", symbols.local_scope, DECL_LOCAL, TYPE_INTEGER, -4, 0), 2);
  std::vector<std::string> r = records();
  // The counts, the procedure with a body and its variable.
  ASSERT_EQ(3u, r.size());
  EXPECT_EQ(" 1   2   4   9   1   0   0   2Body", r[1]);
}

}  // namespace
