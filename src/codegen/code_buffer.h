// The code buffer: one image of instructions and global data, at most 65504
// bytes, so that every position fits in 16 bits. Everything the parsers
// produce is appended here through the emit operations below; the peephole
// rules look only at the opcode emitted last.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "codegen/opcodes.h"

struct Symbol;

constexpr std::int32_t CODE_CAPACITY = 65504;

// The three integers are saved and restored as one record when a caller
// points the buffer at a secondary area for a while.
struct CodeBuffer {
  std::uint8_t* bytes = nullptr;
  std::int32_t size = 0;          // bytes used; the position of the next byte
  std::int32_t last_op_pos = -1;  // position of the last opcode, -1 once forgotten
  std::int32_t capacity = 0;      // allocated length
};

// Temporary storage below the declared locals of the current frame.
struct TempArea {
  std::int32_t cursor = 0;        // bytes of temporaries in use
  std::int32_t high_water = 0;    // largest cursor of this procedure
  std::int32_t mark = 0;          // cursor each statement starts from
  std::int32_t last_offset = 0;   // frame offset of the newest temporary
  std::int32_t in_temporary = 0;  // 1: the value just made lies in a fresh temporary
};

// A hidden 4-byte slot reserved for the rest of a construct.
struct TempSlot {
  std::int32_t old_mark;  // hand back to temp_release
  std::int32_t offset;    // frame offset of the slot
};

struct CodegenState {
  std::unique_ptr<std::uint8_t[]> storage;  // the main buffer, owned
  CodeBuffer code;
  TempArea temp;
  // Bytes of declared locals of the current procedure; temporaries lie below.
  std::int32_t locals_size = 0;
  // Opcodes that still stand in the image; cutting the code back before the
  // first of them takes them all away again (a folded constant, a
  // configuration value).
  std::int64_t instruction_count = 0;
  std::int32_t first_op_pos = -1;
};
extern CodegenState codegen;
void reset_codegen();

inline std::int32_t code_size() { return codegen.code.size; }
inline std::int32_t code_capacity() { return codegen.code.capacity; }
inline std::int32_t code_room() { return codegen.code.capacity - codegen.code.size; }
// The bytes emitted so far.
std::span<const std::uint8_t> code_image();
// A byte already emitted; 0 outside the code.
std::uint8_t code_byte_at(std::int32_t pos);
inline std::int64_t code_instruction_count() { return codegen.instruction_count; }

// --- Buffer primitives: each appends at size. One that does not fit reports
// "Macro too long" and writes nothing. ---
void code_init();
void emit_byte(std::int32_t v);
void emit_word(std::int32_t v);
void emit_word_checked(std::int32_t v);  // also reports a value above 65535
void emit_dword(std::int32_t v);
void emit_op(std::uint8_t op);  // marks the start of an instruction
void emit_bytes(std::int32_t n, const void* p);

int last_op();  // the opcode emitted last, or -1
inline std::int32_t last_op_position() { return codegen.code.last_op_pos; }
void undo_last_op();
void replace_last_op(std::uint8_t op);
// Code from here on is also reached by a jump: no peephole rule may look back
// past this point.
void peephole_barrier();
void code_rewind(std::int32_t pos);
// Takes n bytes out at pos; the last opcode and every jump, label and
// reference record behind pos move down with the code.
void code_remove(std::int32_t pos, std::int32_t n);
// Write little-endian values into bytes already emitted; a field that does
// not lie wholly inside the code is left alone.
void code_patch_byte(std::int32_t pos, std::int32_t v);
void code_patch_word(std::int32_t pos, std::int32_t v);
void code_patch_dword(std::int32_t pos, std::int32_t v);

// --- Instruction builders ---
void emit_literal(std::int32_t v);
void emit_push();
void emit_command(std::int32_t code);
void emit_string_literal(std::int32_t len, const void* bytes);
void emit_load_int(std::int32_t offset, bool is_global = false);
void emit_store_int(std::int32_t offset, bool is_global = false);

// --- Variables (integer slots, addresses) ---
void emit_load_addr(const Symbol& symbol);
void emit_load_var(const Symbol& symbol);
void emit_var_address(const Symbol& symbol);
// A store into a `var` integer parameter goes through its pointer, which
// must be pushed before the value is computed: call emit_store_var_begin
// first, compute the value, then emit_store_var.
void emit_store_var_begin(const Symbol& symbol);
void emit_store_var(const Symbol& symbol);

// --- The frame of the current body ---
// A body begins: no locals yet, nothing to merge with.
void frame_begin();
inline std::int32_t frame_locals() { return codegen.locals_size; }
// Adds n bytes of locals (the total stops at INT32_MAX); returns the total.
std::int32_t frame_reserve_locals(std::int32_t n);
// Locals and the most temporaries in use at once: what ENTER reserves.
inline std::int32_t frame_size() { return codegen.locals_size + codegen.temp.high_water; }

// --- Temporaries ---
// Keeps the flag of the construct around while a nested one runs: the
// nested value is not the outer one's temporary.
class TempFlagKeeper {
 public:
  explicit TempFlagKeeper(bool clear) : saved_(codegen.temp.in_temporary) {
    if (clear) codegen.temp.in_temporary = 0;
  }
  ~TempFlagKeeper() { codegen.temp.in_temporary = saved_; }
  TempFlagKeeper(const TempFlagKeeper&) = delete;
  TempFlagKeeper& operator=(const TempFlagKeeper&) = delete;

 private:
  std::int32_t saved_;
};
void temp_procedure_start();
void temp_statement_start();
std::int32_t temp_alloc(std::int32_t n);
// Leaves the address of a fresh string area of capacity n in the
// accumulator; returns the record as it was before, for temp_undo.
TempArea emit_temp_addr(std::int32_t n);
void temp_undo(const TempArea& saved);
// Whether the value just produced lies in a fresh 255-character temporary
// that a concatenation may append to; operands that are not such a value
// clear it.
std::int32_t temp_in_temporary();
void temp_set_in_temporary(std::int32_t in_temporary);
TempSlot temp_reserve_slot();
inline std::int32_t temp_mark() { return codegen.temp.mark; }
// Keeps the temporaries in use for the rest of a construct: statements
// inside it start above them. Returns the mark to hand to temp_release.
std::int32_t temp_hold();
void temp_release(std::int32_t old_mark);
