// Jumps, labels and code references whose operands are filled in later.
//
// Forward targets get provisional numbers (-4, -5, ...) that the parsers keep
// as handles; fixup_resolve places a number at a position. The local table
// holds the jumps and labels of the body being compiled and is finished at
// its end, where every jump that fits is shortened to a one-byte
// displacement and the body is compacted. The global table holds references
// between bodies and is patched with absolute positions once, at the end.
#pragma once

#include <cstdint>
#include <vector>

#include "codegen/opcodes.h"

struct Fixup {
  std::int32_t active = 1;        // 0 once the code holding the operand is thrown away
  std::int32_t kind = OP_LABEL;   // OP_JMP/JNZ/JZ, their short forms, or OP_LABEL
  std::int32_t origin = -1;       // position of the operand; -1 for a label
  std::int32_t destination = -1;  // target position, or a provisional number
  std::int32_t file = 0;          // where the record was made, for messages
  std::int32_t line = 0;
  std::int32_t column = 0;
};

struct FixupTable {
  std::vector<Fixup> records;
  std::int32_t counter = -3;  // the last provisional number handed out
};

enum FixupTableId : std::uint8_t { FT_LOCAL, FT_GLOBAL };

struct FixupState {
  FixupTable local;
  FixupTable global;
  // Set while a Boolean is compiled as a value (right-hand sides, return
  // values, iif branches): no NOT folding and no jump threading then.
  bool value_context = false;
};
extern FixupState fixups;
void reset_fixups();

FixupTable& fixup_table(FixupTableId table);
// The table jumps go to: global at top level, local elsewhere.
FixupTableId fixup_table_for_context();
// Empties the local table when a body begins.
void fixup_local_reset();

std::int32_t fixup_add(std::int32_t destination, std::int32_t origin, std::int32_t kind, FixupTableId table);
std::int32_t fixup_new_id(FixupTableId table = FT_LOCAL);
void fixup_drop_last();
std::int32_t fixup_resolve(std::int32_t position, std::int32_t number, FixupTableId table = FT_LOCAL);
bool fixup_is_target(std::int32_t position);
void fixup_disable_range(std::int32_t from, std::int32_t to, FixupTableId table);
void fixup_shift(std::int32_t delta, std::int32_t after, FixupTableId table);

std::int32_t label_here(std::int32_t kind = OP_LABEL);
std::int32_t reference_add(std::int32_t target_or_number);

// Emits a jump of kind OP_JMP, OP_JNZ or OP_JZ to target: a known position,
// -1 for a new forward target, or a provisional number. Returns the handle
// (position or provisional number) the jump goes to.
std::int32_t emit_jump(bool fold, std::int32_t target, std::int32_t kind);

// Resolves a table. For the local table, start is where the current body
// begins: its jumps are shortened and the body compacted, and size shrinks.
void fixups_finish(FixupTableId table, std::int32_t start = 0);

int jump_short_form(int kind);
