// Fixup records, jump emission with its peepholes, and the finishing pass
// that shortens and patches jumps.
#include "codegen/fixups.h"

#include <cassert>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include "codegen/code_buffer.h"
#include "driver/diagnostics.h"
#include "output/debug_info.h"
#include "source/token.h"
#include "symbols/symbols.h"

FixupState fixups;

void reset_fixups() { fixups = {}; }

namespace {

int inverse_condition(int kind) { return kind == OP_JZ ? OP_JNZ : kind == OP_JNZ ? OP_JZ : kind; }

bool is_jump_kind(int kind) { return kind >= OP_JMP && kind <= OP_JZS; }
bool is_short_kind(int kind) { return kind >= OP_JMPS && kind <= OP_JZS; }

std::int32_t distance(std::int32_t from, std::int32_t to) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(to) - static_cast<std::uint32_t>(from));
}

bool beyond_32k(std::int32_t from, std::int32_t to) {
  std::int64_t d = std::int64_t{to} - from;
  return d > 32767 || d < -32767;
}

void report_range_at(const Fixup& f) { report_msg_at(f.column, f.line, f.file, M_INTERNAL_RANGE); }

}  // namespace

FixupTable& fixup_table(FixupTableId table) { return table == FT_GLOBAL ? fixups.global : fixups.local; }

FixupTableId fixup_table_for_context() { return symbols.context == CTX_TOP_LEVEL ? FT_GLOBAL : FT_LOCAL; }

void fixup_local_reset() { fixups.local = {}; }

std::int32_t fixup_new_id(FixupTableId table) {
  FixupTable& t = fixup_table(table);
  if (t.counter == std::numeric_limits<std::int32_t>::min()) {
    report_msg(M_FIXUP_OVERFLOW);
    return t.counter;
  }
  return --t.counter;
}

std::int32_t fixup_add(std::int32_t destination, std::int32_t origin, std::int32_t kind, FixupTableId table) {
  if (destination == -1) destination = fixup_new_id(table);
  FixupTable& t = fixup_table(table);
  if (t.records.size() == t.records.capacity()) {
    try {
      t.records.reserve(t.records.size() + 64 + t.records.size() / 2);
    } catch (const std::bad_alloc&) {
      report_out_of_memory();
      return destination;
    }
  }
  t.records.push_back(Fixup{1, kind, origin, destination, token.file_number, token.line, token.column});
  return destination;
}

void fixup_drop_last() {
  FixupTable& t = fixup_table(fixup_table_for_context());
  if (t.records.empty()) {
    report_msg(M_INTERNAL_FIXUP);
    return;
  }
  t.records.pop_back();
}

std::int32_t fixup_resolve(std::int32_t position, std::int32_t number, FixupTableId table) {
  for (Fixup& f : fixup_table(table).records)
    if (f.active && f.destination == number) f.destination = position;
  return position;
}

bool fixup_is_target(std::int32_t position) {
  for (const Fixup& f : fixups.local.records)
    if (f.active && f.destination == position) return true;
  return false;
}

void fixup_disable_range(std::int32_t from, std::int32_t to, FixupTableId table) {
  for (Fixup& f : fixup_table(table).records)
    if (f.active && from < f.origin && f.origin < to) f.active = 0;
}

void fixup_shift(std::int32_t delta, std::int32_t after, FixupTableId table) {
  for (Fixup& f : fixup_table(table).records) {
    if (!f.active) continue;
    if (f.origin > after) f.origin += delta;
    if (f.destination > after) f.destination += delta;
  }
  // The debugger's line records follow the code of the body.
  if (table == FT_LOCAL) debug_shift_lines(delta, after);
}

std::int32_t label_here(std::int32_t kind) {
  std::int32_t here = code_size();
  fixup_add(here, -1, kind, FT_LOCAL);
  return here;
}

std::int32_t reference_add(std::int32_t target_or_number) {
  return fixup_add(target_or_number, code_size(), OP_LABEL, FT_GLOBAL);
}

int jump_short_form(int kind) {
  switch (kind) {
    case OP_JMP:
    case OP_JMPS: return OP_JMPS;
    case OP_JNZ:
    case OP_JNZS: return OP_JNZS;
    case OP_JZ:
    case OP_JZS: return OP_JZS;
    default: report_msg(M_INVALID_JUMP); return kind;
  }
}

// A NOT right before a conditional jump is folded into the jump's condition.
// Jumps that land exactly where this jump is emitted are threaded: one of
// the same condition (or any, before an unconditional jump) goes straight
// to this jump's target, one of the opposite condition just past it.
std::int32_t emit_jump(bool fold, std::int32_t target, std::int32_t kind) {
  assert(kind == OP_JMP || kind == OP_JNZ || kind == OP_JZ);
  if (target > 0 && beyond_32k(code_size(), target)) report_msg(M_INTERNAL_RANGE);
  FixupTableId table = fixup_table_for_context();
  if (fixups.value_context) {
    emit_op(static_cast<std::uint8_t>(kind));
    std::int32_t d = fixup_add(target, code_size(), kind, table);
    emit_word(2);
    return d;
  }
  std::int32_t q = code_size();
  int opcode = kind;
  if (fold && kind != OP_JMP && last_op() == OP_NOT) {
    undo_last_op();
    opcode = inverse_condition(kind);
    if (target >= 0 && target >= code_size()) target -= 1;
  }
  emit_op(static_cast<std::uint8_t>(opcode));
  std::int32_t d = fixup_add(target, code_size(), kind, table);
  emit_word(2);

  int inverse = inverse_condition(kind);
  for (Fixup& f : fixups.local.records) {
    if (f.destination != q) continue;
    if (f.kind == kind || kind == OP_JMP)
      f.destination = d;
    else if (f.kind == inverse && inverse != kind)
      f.destination = code_size();
  }
  return d;
}

namespace {

// Every jump whose distance fits in a signed byte becomes a short jump. The
// bytes it saves are taken out at once, so later records see the distances
// of the shortened code.
void shorten_jumps() {
  std::vector<Fixup>& records = fixups.local.records;
  for (std::size_t i = 0; i < records.size(); ++i) {
    Fixup& f = records[i];
    if (!f.active || f.origin == -1 || !is_jump_kind(f.kind) || is_short_kind(f.kind)) continue;
    std::int32_t d = distance(f.origin, f.destination);
    if (d < -128 || d > 127) continue;
    fixup_shift(-1, f.origin, FT_LOCAL);
    fixup_shift(-1, f.origin, FT_GLOBAL);
    f.kind = jump_short_form(f.kind);
  }
}

// Writes every displacement of the body that starts at start and squeezes
// out the second displacement byte of each short jump. Records are in code
// order (checked before), so the body is moved down in one pass.
void patch_local(std::int32_t start) {
  CodeBuffer& code = codegen.code;
  std::int32_t end = code.size;  // the uncompacted body ends here
  std::int32_t read = start, write = start, removed = 0;
  for (const Fixup& f : fixups.local.records) {
    if (!f.active || f.origin == -1) continue;
    std::int32_t d = distance(f.origin, f.destination);
    if (is_short_kind(f.kind)) {
      std::int32_t n = f.origin - write + 1;
      if (n < 2 || read + n + 1 > end) {
        report_msg_at(f.column, f.line, f.file, M_UNDEFINED_FIXUP, f.origin, f.destination);
        continue;
      }
      std::memmove(code.bytes + write, code.bytes + read, static_cast<std::size_t>(n));
      read += n + 1;
      write += n;
      removed += 1;
      code.bytes[f.origin - 1] = static_cast<std::uint8_t>(jump_short_form(code.bytes[f.origin - 1]));
      code.bytes[f.origin] = static_cast<std::uint8_t>(d);
    } else {
      std::int32_t at = f.origin + removed;
      if (at < read || at + 2 > end) {
        report_msg_at(f.column, f.line, f.file, M_UNDEFINED_FIXUP, f.origin, f.destination);
        continue;
      }
      if (d > 32767 || d < -32768) report_msg_at(f.column, f.line, f.file, M_JUMP_TOO_FAR);
      code_patch_word(at, d);
    }
  }
  std::memmove(code.bytes + write, code.bytes + read, static_cast<std::size_t>(end - read));
  code.size = end - removed;
  code.last_op_pos = -1;
}

void patch_global() {
  for (const Fixup& f : fixups.global.records) {
    if (!f.active || f.origin == -1) continue;
    if (f.origin < 0 || f.origin > code_size() - 2) {
      report_msg(M_UNDEFINED_FIXUP, f.origin, f.destination);
      continue;
    }
    code_patch_word(f.origin, f.destination);
  }
}

}  // namespace

void fixups_finish(FixupTableId table, std::int32_t start) {
  if (console.error_count > 0) return;
  FixupTable& t = fixup_table(table);
  for (const Fixup& f : t.records)
    if (f.active && f.origin != -1 && is_jump_kind(f.kind) && beyond_32k(f.origin, f.destination)) report_range_at(f);
  std::int32_t prev = 0;
  bool disordered = false;
  for (const Fixup& f : t.records) {
    if (f.active && f.origin != -1 && (f.origin < prev || f.destination < 0)) {
      report_msg(M_UNDEFINED_FIXUP, f.origin, f.destination);
      disordered = true;
    }
    prev = f.origin;
  }
  // Moving code by records that are out of order or point nowhere would
  // scramble the body; its output is refused anyway.
  if (disordered) return;
  if (table == FT_GLOBAL) {
    patch_global();
    return;
  }
  shorten_jumps();
  patch_local(start);
}
