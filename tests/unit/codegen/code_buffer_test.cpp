/*
 * Pins the exact bytes that the emitters append to the shared code buffer, together with the state
 * kept beside it: the last opcode, the temporary area of a frame, and the two fixup tables. A test
 * emits through the real functions and then compares the whole buffer or single state fields.
 * Results build on one another inside a test, so the order of calls matters, and code_rewind(0)
 * starts a fresh sequence where one is wanted. Tests that go on after a reported error call
 * lenient() first; the fatal path runs inside expect_fatal.
 */
#include "codegen/code_buffer.h"

#include <string>

#include "code_fixture.h"

namespace {

using CodeBufferTest = CodeTest;

// The values sit on both sides of each width limit. 0 and 1 have opcodes of their own, then come a
// signed byte, a signed word and a dword, low byte first. 32768 needs the dword form because the
// word 0x8000 already means -32768.
TEST_F(CodeBufferTest, LiteralsTakeTheShortestForm) {
  struct Case {
    std::int32_t value;
    Bytes expected;
  };
  const Case cases[] = {
      {0, {0xA4}},
      {1, {0xA5}},
      {-1, {0xA6, 0xFF}},
      {127, {0xA6, 0x7F}},
      {-128, {0xA6, 0x80}},
      {128, {0xA7, 0x80, 0x00}},
      {-129, {0xA7, 0x7F, 0xFF}},
      {32767, {0xA7, 0xFF, 0x7F}},
      {-32768, {0xA7, 0x00, 0x80}},
      {32768, {0xA8, 0x00, 0x80, 0x00, 0x00}},
      {-32769, {0xA8, 0xFF, 0x7F, 0xFF, 0xFF}},
      {INT32_MIN, {0xA8, 0x00, 0x00, 0x00, 0x80}},
  };
  for (const Case& c : cases) {
    code_rewind(0);
    emit_literal(c.value);
    EXPECT_EQ(c.expected, bytes()) << c.value;
  }
}

// A push right after a literal 0 or 1 replaces that one-byte load with a single push opcode. The
// literal 2 has no such form, so its load stays and a separate push (0x9D) follows.
TEST_F(CodeBufferTest, PushFoldsIntoLoadsOfZeroAndOne) {
  emit_literal(0);
  emit_push();
  EXPECT_EQ(Bytes{OP_PUSH0}, bytes());
  emit_literal(1);
  emit_push();
  emit_literal(2);
  emit_push();
  EXPECT_EQ((Bytes{OP_PUSH0, OP_PUSH1, 0xA6, 0x02, 0x9D}), bytes());
  // A literal 0 that is not the last instruction is left alone.
  code_rewind(0);
  // The negation is now the last opcode, so folding the push into the earlier load would lose it;
  // three separate instructions must remain.
  emit_literal(0);
  emit_op(OP_NEG);
  emit_push();
  EXPECT_EQ((Bytes{OP_LDLIT0, OP_NEG, OP_PUSH}), bytes());
}

// The byte form reads its operand as signed for locals but unsigned for globals. That is why local
// -129 needs a word (0x7F, 0xFF) while global 255 still fits a byte and 256 does not.
TEST_F(CodeBufferTest, IntegerLoadsAndStoresPickByteOrWordForms) {
  struct Case {
    std::int32_t offset;
    bool global;
    Bytes load, store;
  };
  const Case cases[] = {
      {-4, false, {0xAB, 0xFC}, {0xB4, 0xFC}},
      {127, false, {0xAB, 0x7F}, {0xB4, 0x7F}},
      {-128, false, {0xAB, 0x80}, {0xB4, 0x80}},
      {-129, false, {0xA9, 0x7F, 0xFF}, {0xB3, 0x7F, 0xFF}},
      {-200, false, {0xA9, 0x38, 0xFF}, {0xB3, 0x38, 0xFF}},
      {0, true, {0xAD, 0x00}, {0xB6, 0x00}},
      {255, true, {0xAD, 0xFF}, {0xB6, 0xFF}},
      {256, true, {0xAC, 0x00, 0x01}, {0xB5, 0x00, 0x01}},
  };
  for (const Case& c : cases) {
    code_rewind(0);
    emit_load_int(c.offset, c.global);
    EXPECT_EQ(c.load, bytes()) << c.offset;
    code_rewind(0);
    emit_store_int(c.offset, c.global);
    EXPECT_EQ(c.store, bytes()) << c.offset;
  }
}

// Numbers up to 255 are a single byte. Above that the prefix is 0xF8 plus the high byte less one,
// followed by the low byte: 1402 is 0x57A, giving 0xFC, 0x7A. The range ends at 2303 (0xFF, 0xFF);
// 2304, -1 and 65535 add no bytes and leave the last opcode as it was.
TEST_F(CodeBufferTest, CommandsAboveByteRangeTakeThePrefix) {
  emit_command(5);
  emit_command(255);
  emit_command(256);
  emit_command(1402);
  emit_command(2303);
  emit_command(2304);
  emit_command(-1);
  emit_command(65535);
  EXPECT_EQ((Bytes{0x05, 0xFF, 0xF8, 0x00, 0xFC, 0x7A, 0xFF, 0xFF}), bytes());
  EXPECT_EQ(OP_CMDX8, last_op());
}

// The context alone decides whether opcode 0xBA precedes the length word and the characters. In
// the other three contexts the string is plain data, which must not start with an opcode.
TEST_F(CodeBufferTest, StringLiteralIsAnInstructionOnlyInExecutableCode) {
  for (int context : {CTX_PROC_BODY, CTX_KEYDEF, CTX_MENU, CTX_CMDMAP}) {
    symbols.context = context;
    code_rewind(0);
    emit_string_literal(3, "abc");
    EXPECT_EQ((Bytes{0xBA, 0x03, 0x00, 'a', 'b', 'c'}), bytes()) << context;
  }
  for (int context : {CTX_TOP_LEVEL, CTX_HELP_OR_DATA, CTX_CONFIG}) {
    symbols.context = context;
    code_rewind(0);
    emit_string_literal(3, "abc");
    EXPECT_EQ((Bytes{0x03, 0x00, 'a', 'b', 'c'}), bytes()) << context;
  }
}

TEST_F(CodeBufferTest, LastOpIsTheOpcodeNotItsOperand) {
  EXPECT_EQ(-1, last_op());
  emit_op(OP_LDLITBYTE);
  emit_byte(5);
  EXPECT_EQ(OP_LDLITBYTE, last_op());
  emit_word(0x1234);  // data after an instruction does not change it
  EXPECT_EQ(OP_LDLITBYTE, last_op());
  // Rewinding into the middle of an instruction forgets the last opcode, since its position no
  // longer bounds a complete instruction.
  code_rewind(1);
  EXPECT_EQ(-1, last_op());
  EXPECT_EQ(1, code_size());
  // The literal 300 takes three bytes, an opcode and a word. One undo removes them all, back to
  // size 1, and leaves no earlier opcode to undo.
  emit_literal(300);
  undo_last_op();
  EXPECT_EQ(1, code_size());
  EXPECT_EQ(-1, last_op());
  undo_last_op();  // nothing left to undo
  EXPECT_EQ(1, code_size());
}

TEST_F(CodeBufferTest, FullBufferReportsMacroTooLongAndEndsTheRun) {
  EXPECT_EQ(CODE_CAPACITY, codegen.code.capacity);
  // Setting the size directly reaches the limit without emitting that much code; the next byte is
  // then the first that does not fit.
  codegen.code.size = CODE_CAPACITY;
  expect_fatal(2, [] { emit_byte(1); });
  EXPECT_NE(std::string::npos, out.find("Error   2332 ")) << out;
  EXPECT_NE(std::string::npos, out.find("Macro too long\n")) << out;
}

TEST_F(CodeBufferTest, PrimitivesThatDoNotFitWriteNothing) {
  lenient();
  // One byte of room is left. A word or dword must be refused whole, not cut short, so the size
  // stays put and the last byte is still free for emit_byte.
  codegen.code.size = CODE_CAPACITY - 1;
  emit_word(0x1234);
  EXPECT_EQ(CODE_CAPACITY - 1, code_size());
  EXPECT_EQ(1, console.error_count);
  emit_dword(7);
  EXPECT_EQ(2, console.error_count);
  emit_byte(0x42);  // the last byte still fits
  EXPECT_EQ(CODE_CAPACITY, code_size());
  EXPECT_EQ(0x42, codegen.code.bytes[CODE_CAPACITY - 1]);
  EXPECT_EQ(2, console.error_count);
  emit_op(OP_RET);
  EXPECT_EQ(-1, last_op());  // an opcode that did not fit is not the last op
  EXPECT_EQ(3, console.error_count);
  EXPECT_NE(std::string::npos, out.find("Warning 1332 ")) << out;
}

TEST_F(CodeBufferTest, CheckedWordReportsLargeValuesButStillWrites) {
  lenient();
  emit_word_checked(65535);
  EXPECT_EQ(0, console.error_count);
  emit_word_checked(-2);  // negative values pass
  EXPECT_EQ(0, console.error_count);
  // 65543 is reported, yet its low word 7 is written, so the code keeps its expected length.
  emit_word_checked(65536 + 7);
  EXPECT_EQ(1, console.error_count);
  EXPECT_EQ((Bytes{0xFF, 0xFF, 0xFE, 0xFF, 0x07, 0x00}), bytes());
}

TEST_F(CodeBufferTest, VariablesLoadThroughTheirSlots) {
  Symbol local_int;
  local_int.type = TYPE_INTEGER;
  local_int.addr = -8;
  Symbol global_int;
  global_int.type = TYPE_INTEGER;
  global_int.addr = 300;
  global_int.is_global = 1;
  Symbol var_int;  // a `var integer` parameter: its slot holds a pointer
  var_int.type = TYPE_VAR_INTEGER;
  var_int.addr = 12;
  Symbol str_param;
  str_param.type = TYPE_STRING_PARAM;
  str_param.addr = 16;
  Symbol local_str;
  local_str.type = TYPE_STRING;
  local_str.addr = -300;

  // For the parameter the slot gives only a pointer, so a load through it (OP_LDIND) follows. The
  // global's offset 300 is the word 0x2C, 0x01.
  emit_load_var(local_int);
  emit_load_var(global_int);
  emit_load_var(var_int);
  EXPECT_EQ((Bytes{OP_LDLOCB, 0xF8, OP_LDGLBW, 0x2C, 0x01, OP_LDLOCB, 12, OP_LDIND}), bytes());

  // Where the slot already holds a pointer, loading the slot is the address; only the plain local
  // and the global need an address instruction. -300 is the word 0xD4, 0xFE.
  code_rewind(0);
  emit_var_address(local_str);
  emit_var_address(str_param);
  emit_var_address(var_int);
  emit_var_address(global_int);
  EXPECT_EQ((Bytes{OP_ADRLOC, 0xD4, 0xFE, OP_LDLOCB, 16, OP_LDLOCB, 12, OP_ADRGLB, 0x2C, 0x01}), bytes());
}

TEST_F(CodeBufferTest, StoreIntoVarParameterGoesThroughItsPointer) {
  Symbol var_int;
  var_int.type = TYPE_VAR_INTEGER;
  var_int.addr = 12;
  Symbol local_int;
  local_int.type = TYPE_INTEGER;
  local_int.addr = -4;

  // The pointer has to be pushed before the value is computed, so a store is split in two calls
  // around the value. For a plain local the first call emits nothing.
  emit_store_var_begin(var_int);
  emit_literal(5);
  emit_store_var(var_int);
  EXPECT_EQ((Bytes{OP_LDLOCB, 12, OP_PUSH, OP_LDLITBYTE, 5, OP_STIND}), bytes());

  code_rewind(0);
  emit_store_var_begin(local_int);
  emit_literal(5);
  emit_store_var(local_int);
  EXPECT_EQ((Bytes{OP_LDLITBYTE, 5, OP_STLOCB, 0xFC}), bytes());
}

// A temporary takes two bytes more than the length asked for, and its offset is the negated sum of
// locals and cursor: 10 + 257 gives -267, then four more bytes give -271. The high-water mark
// keeps the peak of 261 when a new statement resets the cursor.
TEST_F(CodeBufferTest, TemporariesLieBelowTheLocals) {
  codegen.locals_size = 10;
  temp_procedure_start();
  EXPECT_EQ(-267, temp_alloc(255));
  EXPECT_EQ(257, codegen.temp.cursor);
  EXPECT_EQ(-271, temp_alloc(2));
  EXPECT_EQ(261, codegen.temp.high_water);
  temp_statement_start();  // the next statement reuses the room
  EXPECT_EQ(0, codegen.temp.cursor);
  EXPECT_EQ(-13, temp_alloc(1));
  EXPECT_EQ(261, codegen.temp.high_water);
}

TEST_F(CodeBufferTest, TempAddressEmitsAdrlocAndMarksTheValue) {
  codegen.locals_size = 4;
  temp_procedure_start();
  emit_temp_addr(255);
  EXPECT_EQ((Bytes{OP_ADRLOC, 0xFB, 0xFE}), bytes());  // -261
  EXPECT_EQ(1, codegen.temp.in_temporary);
}

// Each area returned by emit_temp_addr carries the state from before its own allocation, so
// undoing must run from the inner to the outer. Two areas of 257 bytes make the cursor 514.
TEST_F(CodeBufferTest, EachUndoRestoresItsOwnTemporary) {
  temp_procedure_start();
  TempArea outer = emit_temp_addr(255);
  std::int32_t outer_offset = codegen.temp.last_offset;
  TempArea inner = emit_temp_addr(255);
  EXPECT_EQ(514, codegen.temp.cursor);
  temp_undo(inner);  // the inner one folded away: the outer stays in use
  EXPECT_EQ(257, codegen.temp.cursor);
  EXPECT_EQ(outer_offset, codegen.temp.last_offset);
  EXPECT_EQ(1, codegen.temp.in_temporary);
  temp_undo(outer);
  EXPECT_EQ(0, codegen.temp.cursor);
  EXPECT_EQ(0, codegen.temp.in_temporary);
}

// A reserved slot takes four bytes and raises the mark to which a new statement resets the cursor.
// old_mark is the previous mark, not the cursor: the inner slot records 4 although the cursor
// stands at 11. Releasing inner before outer brings the mark back to 0, while the peak stays at 11
// + 4 = 15.
TEST_F(CodeBufferTest, ReservedSlotOutlivesStatementsUntilReleased) {
  codegen.locals_size = 8;
  temp_procedure_start();
  emit_literal(3);
  TempSlot slot = temp_reserve_slot();
  EXPECT_EQ((Bytes{OP_LDLITBYTE, 3}), bytes());  // no code kept
  EXPECT_EQ(-1, last_op());
  EXPECT_EQ(0, slot.old_mark);
  EXPECT_EQ(-12, slot.offset);
  temp_statement_start();
  EXPECT_EQ(4, codegen.temp.cursor);
  EXPECT_EQ(-19, temp_alloc(5));  // below the slot
  TempSlot inner = temp_reserve_slot();
  EXPECT_EQ(4, inner.old_mark);
  temp_release(inner.old_mark);
  temp_release(slot.old_mark);
  temp_statement_start();
  EXPECT_EQ(0, codegen.temp.cursor);
  EXPECT_EQ(15, codegen.temp.high_water);
}

}  // namespace

// Code taken out of the middle of a body carries everything behind it down:
// the last opcode, jumps and labels of the body, and references between
// bodies. A removal that does not fit inside the code changes nothing.
TEST_F(CodeBufferTest, RemovalShiftsTheLastOpAndBothFixupTables) {
  struct Case {
    std::int32_t pos, n;
    std::int32_t size, last_op;
    std::int32_t jump_origin, jump_destination, label, reference_origin, reference_destination;
  };
  // Removing two bytes at 2 lowers positions behind them by 2, so label 5 becomes 3, while
  // destination 1 stays. With one byte taken at 9, a destination of exactly 9 does not move, but
  // the last opcode there is forgotten.
  const Case cases[] = {
      {2, 2, 8, 7, 6, 1, 3, 4, 7},    // between the records
      {0, 1, 9, 8, 7, 0, 4, 5, 8},    // at the start
      {9, 1, 9, -1, 8, 1, 5, 6, 9},   // the last opcode itself goes
      {8, 3, 10, 9, 8, 1, 5, 6, 9},   // beyond the end: nothing
      {-1, 2, 10, 9, 8, 1, 5, 6, 9},  // before the start: nothing
      {4, 0, 10, 9, 8, 1, 5, 6, 9},   // nothing to take
  };
  for (const Case& c : cases) {
    reset_fixups();
    code_rewind(0);
    filler(10);
    // The first argument is the destination and the second the origin: this jump sits at 8 and
    // leads to 1. The label has no origin, and its -1 must survive the shift unchanged.
    fixup_add(1, 8, OP_JMP, FT_LOCAL);
    fixup_add(5, -1, OP_LABEL, FT_LOCAL);
    fixup_add(9, 6, OP_LABEL, FT_GLOBAL);
    code_remove(c.pos, c.n);
    const std::string at = std::to_string(c.pos) + "+" + std::to_string(c.n);
    EXPECT_EQ(c.size, code_size()) << at;
    EXPECT_EQ(c.last_op, last_op_position()) << at;
    const Fixup& jump = fixups.local.records[0];
    EXPECT_EQ(c.jump_origin, jump.origin) << at;
    EXPECT_EQ(c.jump_destination, jump.destination) << at;
    EXPECT_EQ(-1, fixups.local.records[1].origin) << at;
    EXPECT_EQ(c.label, fixups.local.records[1].destination) << at;
    EXPECT_EQ(c.reference_origin, fixups.global.records[0].origin) << at;
    EXPECT_EQ(c.reference_destination, fixups.global.records[0].destination) << at;
  }
}

TEST_F(CodeBufferTest, PatchesWriteOnlyInsideTheCode) {
  // The patches overlap on purpose. The word -2 fills bytes 1 and 2, then the dword overwrites
  // byte 2 and ends exactly on the last byte, 5. Values are cut to the patch width, so 0x1FF
  // leaves 0xFF.
  filler(6);
  code_patch_byte(0, 0x1FF);
  code_patch_word(1, -2);
  code_patch_dword(2, 0x44332211);
  code_patch_dword(3, 0x55555555);  // would end past the code
  code_patch_byte(6, 0x55);
  code_patch_byte(-1, 0x55);
  EXPECT_EQ((Bytes{0xFF, 0xFE, 0x11, 0x22, 0x33, 0x44}), bytes());
  EXPECT_EQ(0x44, code_byte_at(5));
  // Reading past the end yields 0 instead of the 0x55 that was refused there.
  EXPECT_EQ(0, code_byte_at(6));
  replace_last_op(OP_DEC);
  EXPECT_EQ(OP_DEC, code_byte_at(5));
  peephole_barrier();
  EXPECT_EQ(-1, last_op());
  replace_last_op(OP_INC);  // forgotten: nothing to replace
  EXPECT_EQ(OP_DEC, code_byte_at(5));
}
