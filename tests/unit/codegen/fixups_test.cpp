/*
 * Drives the jump and reference records through their whole life and compares the resulting bytes
 * exactly. Emitting a jump or reference to an unknown place notes the operand's position under a
 * negative provisional number. fixup_resolve then gives that number a position, and fixups_finish
 * shortens jumps, closes the gaps and patches the operands. Buffer, record tables, context and
 * console are global state, so a test that loops must rewind the code and reset the records
 * itself. The order is emit, resolve, finish; a number still unresolved at the end is an error.
 */
#include "codegen/fixups.h"

#include <climits>
#include <string>

#include "code_fixture.h"
#include "output/debug_info.h"
#include "source/token.h"

namespace {

class FixupsTest : public CodeTest {
 protected:
  // Displacement word of the long jump whose operand is at pos.
  static std::int32_t word_at(std::int32_t pos) {
    // The low byte comes first. The cast to 16 bits restores the sign, so 0x7F 0xFF reads as -129
    // and not as 65407.
    return static_cast<std::int16_t>(codegen.code.bytes[pos] | (codegen.code.bytes[pos + 1] << 8));
  }
  bool printed(const std::string& text) const { return out.find(text) != std::string::npos; }
};

// A destination of -1 asks for a new number. fixup_new_id uses up a number without adding a
// record, which is why the second fixup_add gets -6 and not -5.
TEST_F(FixupsTest, ProvisionalNumbersCountDownFromMinusFour) {
  EXPECT_EQ(-4, fixup_add(-1, 1, OP_JMP, FT_LOCAL));
  EXPECT_EQ(-5, fixup_new_id(FT_LOCAL));
  EXPECT_EQ(-6, fixup_add(-1, 4, OP_JMP, FT_LOCAL));
  EXPECT_EQ(-4, fixup_add(-4, 7, OP_JMP, FT_LOCAL));  // an existing number is reused
  EXPECT_EQ(-4, fixup_new_id(FT_GLOBAL));             // each table counts on its own
  fixup_local_reset();
  EXPECT_EQ(-4, fixup_new_id(FT_LOCAL));
}

TEST_F(FixupsTest, ForwardJumpIsShortenedAtDistance127ButNot128) {
  for (int fill : {125, 126}) {
    fixup_local_reset();
    // The earlier round's records are already dropped; rewinding the code as well puts the operand
    // back at 1, on which the distances below depend.
    code_rewind(0);
    std::int32_t j = emit_jump(false, -1, OP_JMP);
    filler(fill);
    fixup_resolve(code_size(), j);
    // With 125 fillers the end is 3 + 125 = 128 and the distance 127, which still fits a signed
    // byte. With 126 it is 128 and the long form must stay.
    std::int32_t end = code_size();  // distance from the operand: end - 1
    fixups_finish(FT_LOCAL, 0);
    if (end - 1 == 127) {
      EXPECT_EQ(end - 1, code_size());
      EXPECT_EQ(OP_JMPS, codegen.code.bytes[0]);
      // Dropping one operand byte moves the target from 128 to 127, so the stored displacement is
      // 127 - 1 = 126, one less than the distance that was tested.
      EXPECT_EQ(126, codegen.code.bytes[1]);  // target = operand + displacement
      EXPECT_EQ(OP_INC, codegen.code.bytes[2]);
    } else {
      EXPECT_EQ(end, code_size());
      EXPECT_EQ(OP_JMP, codegen.code.bytes[0]);
      EXPECT_EQ(128, word_at(1));
    }
  }
}

TEST_F(FixupsTest, BackwardJumpIsShortenedAtMinus128ButNotMinus129) {
  // The operand follows the opcode, so 127 fillers put it at 128 and the distance to 0 is -128, or
  // 0x80. One filler more gives -129, stored as 0x7F 0xFF.
  for (int fill : {127, 128}) {
    fixup_local_reset();
    code_rewind(0);
    std::int32_t top = label_here();
    filler(fill);
    emit_jump(false, top, OP_JNZ);
    fixups_finish(FT_LOCAL, 0);
    if (fill == 127) {
      EXPECT_EQ((Bytes{OP_JNZS, 0x80}), bytes(127));
    } else {
      EXPECT_EQ((Bytes{OP_JNZ, 0x7F, 0xFF}), bytes(128));
    }
  }
}

TEST_F(FixupsTest, LaterJumpsSeeTheBytesSavedBeforeThem) {
  // The first jump is shortened, which brings the backward jump to -128.
  std::int32_t top = label_here();
  std::int32_t skip = emit_jump(false, -1, OP_JZ);
  fixup_resolve(code_size(), skip);
  filler(125);
  emit_jump(false, top, OP_JMP);  // operand at 129: distance -129 before shortening
  fixups_finish(FT_LOCAL, 0);
  // The short operand is at 1 and its target at 2, hence 1. A jump to the very next instruction is
  // shortened but not removed.
  Bytes expected{OP_JZS, 0x01};
  expected.insert(expected.end(), 125, OP_INC);
  // The saved byte moves this operand from 129 to 128, so -128 fits. Testing the distance with the
  // old positions would keep the long form.
  expected.insert(expected.end(), {OP_JMPS, 0x80});
  EXPECT_EQ(expected, bytes());
}

TEST_F(FixupsTest, CompactionMovesCodeAndPatchesBothTables) {
  // A body at 10, behind some code of an earlier body.
  filler(10);
  // A start other than 0 shows that records hold positions in the whole buffer, not offsets within
  // the body.
  const std::int32_t start = code_size();
  std::int32_t a = emit_jump(false, -1, OP_JZ);   // short, over the call
  emit_op(OP_CALL);
  std::int32_t proc = reference_add(-1);           // operand at 14
  emit_word_checked(proc);
  fixup_resolve(code_size(), a);
  filler(1);  // (a jump landing on a jump would be threaded)
  std::int32_t b = emit_jump(false, -1, OP_JMP);   // long, over 200 bytes
  filler(200);
  std::int32_t c = emit_jump(false, -1, OP_JNZ);   // short, to the end
  fixup_resolve(code_size(), b);
  emit_op(OP_CALL);
  std::int32_t again = reference_add(proc);
  emit_word_checked(again);
  fixup_resolve(code_size(), c);
  emit_op(OP_RET);
  const std::int32_t before = code_size();
  fixups_finish(FT_LOCAL, start);
  // Two of the three jumps become short and save one byte each; the one over 200 bytes keeps its
  // word.
  EXPECT_EQ(before - 2, code_size());

  // The body now has its first operand at 11 and the INC at 15, giving 4. The long operand at 17
  // reaches the second call at 221, giving 204 or 0xCC. The call operands still hold the
  // provisional -4, because only the local table has been finished.
  Bytes expected{OP_JZS, 0x04, OP_CALL, 0xFC, 0xFF, OP_INC, OP_JMP, 0xCC, 0x00};
  expected.insert(expected.end(), 200, OP_INC);
  expected.insert(expected.end(), {OP_JNZS, 0x04, OP_CALL, 0xFC, 0xFF, OP_RET});
  EXPECT_EQ(expected, bytes(start));

  // The references moved with the code; finishing the global table writes
  // the procedure's position into both operands.
  fixup_resolve(0x1234, proc, FT_GLOBAL);
  // References receive the position itself, not a distance: both operands hold 0x1234 although
  // they lie far apart.
  fixups_finish(FT_GLOBAL);
  EXPECT_EQ(13, fixups.global.records[0].origin);
  // The second operand was emitted at 224 and lies behind both shortened jumps, so it moves to
  // 222. The first, at 14, lies behind only one and moves to 13.
  EXPECT_EQ(start + 212, fixups.global.records[1].origin);
  EXPECT_EQ(0x1234, word_at(13));
  EXPECT_EQ(0x1234, word_at(start + 212));
}

TEST_F(FixupsTest, ReferencesBeforeADefinitionShareOneNumber) {
  std::int32_t number = -1;
  for (int i = 0; i < 3; ++i) {
    emit_op(OP_CALL);
    // Feeding the returned number back in keeps it at -4, yet each call adds its own record, since
    // each operand has to be patched. 500 is 0x01F4, stored as F4 01.
    number = reference_add(number);
    emit_word_checked(number);
  }
  EXPECT_EQ(-4, number);
  EXPECT_EQ(3u, fixups.global.records.size());
  fixup_resolve(500, number, FT_GLOBAL);
  fixups_finish(FT_GLOBAL);
  EXPECT_EQ((Bytes{OP_CALL, 0xF4, 0x01, OP_CALL, 0xF4, 0x01, OP_CALL, 0xF4, 0x01}), bytes());
}

TEST_F(FixupsTest, NotIsFoldedIntoTheConditionalJump) {
  emit_op(OP_NOT);
  std::int32_t x = emit_jump(true, -1, OP_JZ);
  // The JNZ overwrites the NOT at 0. Until it is resolved, the operand holds 2, which from
  // position 1 leads just past the jump.
  EXPECT_EQ((Bytes{OP_JNZ, 0x02, 0x00}), bytes());
  EXPECT_EQ(OP_JZ, fixups.local.records.back().kind);  // the record keeps the kind asked for
  filler(1);
  fixup_resolve(code_size(), x);
  fixups_finish(FT_LOCAL, 0);
  // The short form has to follow the JNZ in the code. Taking it from the recorded JZ would reverse
  // the condition.
  EXPECT_EQ((Bytes{OP_JNZS, 0x02, OP_INC}), bytes());
}

TEST_F(FixupsTest, NotStaysWithoutFoldOrForJmpOrInValueContext) {
  emit_op(OP_NOT);
  emit_jump(false, -1, OP_JZ);
  emit_op(OP_NOT);
  emit_jump(true, -1, OP_JMP);
  // From here on the fold is asked for and the jump is conditional, so value_context alone keeps
  // the NOT.
  fixups.value_context = true;
  emit_op(OP_NOT);
  emit_jump(true, -1, OP_JNZ);
  EXPECT_EQ((Bytes{OP_NOT, OP_JZ, 2, 0, OP_NOT, OP_JMP, 2, 0, OP_NOT, OP_JNZ, 2, 0}), bytes());
}

TEST_F(FixupsTest, FoldedBackwardJumpKeepsItsKnownTarget) {
  std::int32_t top = label_here();
  filler(3);
  emit_op(OP_NOT);
  EXPECT_EQ(top, emit_jump(true, top, OP_JZ));
  fixups_finish(FT_LOCAL, 0);
  // The fold puts the jump at 3, where the NOT was, and its operand at 4. The way back to 0 is -4,
  // or 0xFC.
  EXPECT_EQ((Bytes{OP_INC, OP_INC, OP_INC, OP_JNZS, 0xFC}), bytes());
}

// if a and b: the JZ of `and` lands on the JZ of `if` and goes on to its
// target; if a or b: the JNZ of `or` goes straight into the then part.
TEST_F(FixupsTest, JumpsOntoJumpsAreThreaded) {
  struct Case {
    int short_circuit;
    bool not_b;
    // Only one of the two is set in a case; 0 marks the other as not expected.
    std::int32_t then_disp, else_disp;  // displacements of the first jump
  };
  // Code: LDLOCB a, Jcc j, LDLOCB b, [NOT folded], JZ/JNZ f, INC (then), RET.
  const Case cases[] = {
      {OP_JZ, false, 0, 6},   // and: to the else target
      {OP_JNZ, false, 5, 0},  // or: into the then part
      {OP_JZ, true, 0, 6},    // and not: still to the else target
      {OP_JNZ, true, 5, 0},   // or not: still into the then part
  };
  for (const Case& c : cases) {
    reset_fixups();
    code_rewind(0);
    emit_load_int(-4);
    std::int32_t j = emit_jump(false, -1, c.short_circuit);
    emit_load_int(-8);
    if (c.not_b) emit_op(OP_NOT);
    // The label is set behind the NOT, so a jump taken on a skips the inversion. Folding the NOT
    // away must not change where that jump ends up.
    fixup_resolve(code_size(), j);
    std::int32_t f = emit_jump(true, -1, OP_JZ);
    filler(1);
    fixup_resolve(code_size(), f);
    emit_op(OP_RET);
    fixups_finish(FT_LOCAL, 0);
    Bytes expected{OP_LDLOCB, 0xFC, static_cast<std::uint8_t>(jump_short_form(c.short_circuit)),
                   static_cast<std::uint8_t>(c.then_disp ? c.then_disp : c.else_disp),
                   OP_LDLOCB, 0xF8, static_cast<std::uint8_t>(c.not_b ? OP_JNZS : OP_JZS), 0x02, OP_INC, OP_RET};
    EXPECT_EQ(expected, bytes()) << c.short_circuit << " " << c.not_b;
  }
}

TEST_F(FixupsTest, UnconditionalJumpTakesOverEveryJumpToIt) {
  std::int32_t a = emit_jump(false, -1, OP_JZ);
  std::int32_t b = emit_jump(false, -1, OP_JNZ);
  fixup_resolve(code_size(), a);
  fixup_resolve(code_size(), b);
  std::int32_t top = 0;
  // Both labels stand at this position, so emitting the JMP redirects their records to 0 at once,
  // before any finishing.
  std::int32_t d = emit_jump(false, top, OP_JMP);
  EXPECT_EQ(0, d);
  EXPECT_EQ(0, fixups.local.records[0].destination);
  EXPECT_EQ(0, fixups.local.records[1].destination);
}

TEST_F(FixupsTest, NoThreadingInValueContext) {
  std::int32_t a = emit_jump(false, -1, OP_JZ);
  fixup_resolve(code_size(), a);
  std::int32_t here = code_size();
  fixups.value_context = true;
  emit_jump(false, -1, OP_JZ);
  // The first jump still leads to the second one instead of taking over its unresolved target.
  EXPECT_EQ(here, fixups.local.records[0].destination);
}

TEST_F(FixupsTest, ShiftMovesRecordsBehindAPosition) {
  fixup_add(100, 50, OP_JMP, FT_LOCAL);
  fixup_add(20, 60, OP_JMP, FT_LOCAL);
  fixup_add(-5, 40, OP_JMP, FT_LOCAL);
  debug_info.lines = {{1, 45, 7}, {1, 46, 8}};
  // Only positions greater than 45 move. The line record at 45 stays while the one at 46 goes to
  // 43, and the destination -5 stays because it is a number, not a position.
  fixup_shift(-3, 45, FT_LOCAL);
  fixup_shift(-1, 40, FT_GLOBAL);  // line records follow the body only
  const auto& r = fixups.local.records;
  EXPECT_EQ(47, r[0].origin);
  EXPECT_EQ(97, r[0].destination);
  EXPECT_EQ(57, r[1].origin);
  EXPECT_EQ(20, r[1].destination);
  EXPECT_EQ(40, r[2].origin);
  EXPECT_EQ(-5, r[2].destination);
  EXPECT_EQ(45, debug_info.lines[0].position);
  EXPECT_EQ(43, debug_info.lines[1].position);
}

TEST_F(FixupsTest, DisabledRecordsAreNoLongerTargetsOrPatched) {
  std::int32_t here = label_here();
  EXPECT_TRUE(fixup_is_target(here));
  EXPECT_FALSE(fixup_is_target(here + 1));
  emit_op(OP_CALL);
  emit_word_checked(reference_add(-1));
  emit_op(OP_CALL);
  emit_word_checked(reference_add(-1));
  // The end of the range is exclusive: the second operand is at 4 and stays active.
  fixup_disable_range(0, 4, FT_GLOBAL);  // only the first operand, at 1, lies inside
  EXPECT_EQ(0, fixups.global.records[0].active);
  EXPECT_EQ(1, fixups.global.records[1].active);
  fixup_resolve(7, -4, FT_GLOBAL);
  fixup_resolve(9, -5, FT_GLOBAL);
  fixups_finish(FT_GLOBAL);
  // The disabled operand keeps its provisional -4 even though that number was resolved to 7.
  EXPECT_EQ((Bytes{OP_CALL, 0xFC, 0xFF, OP_CALL, 0x09, 0x00}), bytes());
}

TEST_F(FixupsTest, NothingIsPatchedAfterAnError) {
  lenient();
  report_msg(M_INVALID_JUMP);
  std::int32_t j = emit_jump(false, -1, OP_JMP);
  filler(2);
  fixup_resolve(code_size(), j);
  fixups_finish(FT_LOCAL, 0);
  // Without the error this would have become a JMPS with displacement 3. Leniency changes how the
  // error is shown, but finishing still leaves the code alone.
  EXPECT_EQ((Bytes{OP_JMP, 0x02, 0x00, OP_INC, OP_INC}), bytes());
}

TEST_F(FixupsTest, UndefinedTargetIsReported) {
  emit_jump(false, -1, OP_JMP);  // a goto to a label never defined
  fixups_finish(FT_LOCAL, 0);
  EXPECT_TRUE(printed("Undefined Fixup  Origin: 1   Destination: -4\n")) << out;
  EXPECT_TRUE(printed("Error   2225 ")) << out;
  EXPECT_EQ((Bytes{OP_JMP, 0x02, 0x00}), bytes());  // left alone
}

TEST_F(FixupsTest, RecordsOutOfCodeOrderAreReported) {
  fixup_add(20, 10, OP_JMP, FT_LOCAL);
  // The target 20 is a real position, so the report comes from the order alone: origin 5 follows
  // origin 10.
  fixup_add(20, 5, OP_JMP, FT_LOCAL);
  filler(30);
  fixups_finish(FT_LOCAL, 0);
  EXPECT_TRUE(printed("Undefined Fixup  Origin: 5   Destination: 20\n")) << out;
  EXPECT_EQ(30, code_size());
}

TEST_F(FixupsTest, DropLastOnEmptyTableIsAFixupError) {
  emit_jump(false, -1, OP_JZ);
  fixup_drop_last();
  EXPECT_TRUE(fixups.local.records.empty());
  expect_fatal(2, [] { fixup_drop_last(); });
  EXPECT_TRUE(printed("Error   2347 ")) << out;
  EXPECT_TRUE(printed("Fixup error\n")) << out;
}

TEST_F(FixupsTest, TopLevelJumpsGoToTheGlobalTable) {
  symbols.context = CTX_TOP_LEVEL;
  emit_jump(false, -1, OP_JMP);
  EXPECT_EQ(1u, fixups.global.records.size());
  EXPECT_TRUE(fixups.local.records.empty());
  // Dropping picks its table by the context too, so it must run in the same context as the jump it
  // takes back.
  fixup_drop_last();
  EXPECT_TRUE(fixups.global.records.empty());
}

TEST_F(FixupsTest, ShortFormOfANonJumpIsInvalid) {
  EXPECT_EQ(OP_JMPS, jump_short_form(OP_JMP));
  EXPECT_EQ(OP_JNZS, jump_short_form(OP_JNZS));
  EXPECT_EQ(OP_JZS, jump_short_form(OP_JZ));
  expect_fatal(2, [] { jump_short_form(OP_LABEL); });
  EXPECT_TRUE(printed("Error   2348 ")) << out;
  EXPECT_TRUE(printed("Invalid jump\n")) << out;
}

TEST_F(FixupsTest, ExhaustedNumbersOverflowTheTable) {
  // Numbers count downwards, so the smallest int leaves no further one to hand out.
  fixups.local.counter = INT_MIN;
  expect_fatal(2, [] { fixup_new_id(FT_LOCAL); });
  EXPECT_TRUE(printed("Error   2337 ")) << out;
  EXPECT_TRUE(printed("Fixup table overflow\n")) << out;
}

TEST_F(FixupsTest, BackwardJumpBeyond32kEndsTheRun) {
  // Setting the size directly saves emitting 32K of code. The operand would be at 32770, and
  // -32769 to target 1 does not fit a signed word.
  codegen.code.size = 32769;
  expect_fatal(2, [] { emit_jump(false, 1, OP_JMP); });
  EXPECT_TRUE(printed("Range of loop or goto > 32k, please reduce size\n")) << out;
  EXPECT_TRUE(printed("Error   2347 ")) << out;
}

TEST_F(FixupsTest, FinishingReportsJumpsBeyond32k) {
  lenient();
  token.line = 7;
  token.column = 3;
  std::int32_t j = emit_jump(false, -1, OP_JMP);
  // The token moves on after the jump is emitted. The messages must still show 7,3, the place of
  // the jump, not where finishing happens.
  token.line = 9;
  codegen.code.size = 40000;
  fixup_resolve(code_size(), j);
  fixups_finish(FT_LOCAL, 0);
  EXPECT_TRUE(printed("Warning 1347  (7,3)      Range of loop or goto > 32k, please reduce size\n")) << out;
  EXPECT_TRUE(printed("Warning 1349  (7,3)      Jump exceeds 32767\n")) << out;
}

}  // namespace
