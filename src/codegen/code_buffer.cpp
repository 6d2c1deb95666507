// The code buffer, its emit primitives and peephole rules, and the allocator
// of temporaries in the current frame.
#include "codegen/code_buffer.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <new>

#include "codegen/fixups.h"
#include "driver/diagnostics.h"
#include "symbols/symbols.h"

CodegenState codegen;

void reset_codegen() { codegen = {}; }

namespace {

CodeBuffer& code = codegen.code;

// True while there is room for n more bytes; reports otherwise.
bool code_fits(std::int32_t n) {
  if (code.size <= code.capacity - n) return true;
  report_macro_too_long();
  return false;
}

void store_le(std::int32_t pos, std::uint32_t v, int width) {
  for (int i = 0; i < width; ++i) code.bytes[pos + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A field already emitted gets a new value; one outside the code is left.
void patch_le(std::int32_t pos, std::int32_t v, int width) {
  if (pos < 0 || pos > code.size - width) return;
  store_le(pos, static_cast<std::uint32_t>(v), width);
}

}  // namespace

// The request is halved until an allocation succeeds; the buffer is never
// moved afterwards, so positions handed out stay valid. It is not cleared:
// the size grows only by bytes written (zeros too are emitted), and nothing
// reads at or past the size, so pages the unit never reaches are never touched.
void code_init() {
  std::int32_t request = CODE_CAPACITY;
  for (;;) {
    std::uint8_t* p = new (std::nothrow) std::uint8_t[static_cast<std::size_t>(request)];
    if (p != nullptr) {
      codegen.storage.reset(p);
      break;
    }
    request /= 2;
    if (request <= 16) {
      report_out_of_memory();
      return;
    }
  }
  code = CodeBuffer{codegen.storage.get(), 0, -1, request};
}

void emit_byte(std::int32_t v) {
  if (!code_fits(1)) return;
  store_le(code.size, static_cast<std::uint32_t>(v), 1);
  code.size += 1;
}

void emit_word(std::int32_t v) {
  if (!code_fits(2)) return;
  store_le(code.size, static_cast<std::uint32_t>(v), 2);
  code.size += 2;
}

void emit_word_checked(std::int32_t v) {
  if (v > 65535) report_macro_too_long();
  emit_word(v);
}

void emit_dword(std::int32_t v) {
  if (!code_fits(4)) return;
  store_le(code.size, static_cast<std::uint32_t>(v), 4);
  code.size += 4;
}

namespace {
// Only instructions that stay in the image give the unit a main body: code
// cut back again (a folded constant, a configuration value) does not.
void forget_cut_main_code(std::int32_t new_size) {
  if (codegen.first_op_pos >= new_size) {
    codegen.instruction_count = 0;
    codegen.first_op_pos = -1;
  }
}
}  // namespace

void emit_op(std::uint8_t op) {
  if (codegen.first_op_pos < 0) codegen.first_op_pos = code.size;
  ++codegen.instruction_count;
  code.last_op_pos = code.size;
  emit_byte(op);
}

void emit_bytes(std::int32_t n, const void* p) {
  if (n <= 0) return;
  if (!code_fits(n)) return;
  std::memcpy(code.bytes + code.size, p, static_cast<std::size_t>(n));
  code.size += n;
}

int last_op() {
  // An opcode that did not fit was never written.
  if (code.last_op_pos < 0 || code.last_op_pos >= code.size) return -1;
  return code.bytes[code.last_op_pos];
}

std::span<const std::uint8_t> code_image() {
  if (code.bytes == nullptr) return {};
  return {code.bytes, static_cast<std::size_t>(code.size)};
}

std::uint8_t code_byte_at(std::int32_t pos) { return pos >= 0 && pos < code.size ? code.bytes[pos] : 0; }

void replace_last_op(std::uint8_t op) {
  if (code.last_op_pos >= 0 && code.last_op_pos < code.size) code.bytes[code.last_op_pos] = op;
}

void peephole_barrier() { code.last_op_pos = -1; }

void undo_last_op() {
  if (code.last_op_pos >= 0 && code.last_op_pos <= code.size) {
    code.size = code.last_op_pos;
    forget_cut_main_code(code.size);
  }
  code.last_op_pos = -1;
}

void code_rewind(std::int32_t pos) {
  if (pos >= 0 && pos <= code.size) {
    code.size = pos;
    forget_cut_main_code(pos);
  }
  code.last_op_pos = -1;
}

void code_remove(std::int32_t pos, std::int32_t n) {
  if (pos < 0 || n <= 0 || n > code.size - pos) return;
  std::memmove(code.bytes + pos, code.bytes + pos + n, static_cast<std::size_t>(code.size - pos - n));
  code.size -= n;
  if (code.last_op_pos >= pos + n)
    code.last_op_pos -= n;
  else if (code.last_op_pos >= pos)
    code.last_op_pos = -1;
  fixup_shift(-n, pos, FT_LOCAL);
  fixup_shift(-n, pos, FT_GLOBAL);
}

void code_patch_byte(std::int32_t pos, std::int32_t v) { patch_le(pos, v, 1); }
void code_patch_word(std::int32_t pos, std::int32_t v) { patch_le(pos, v, 2); }
void code_patch_dword(std::int32_t pos, std::int32_t v) { patch_le(pos, v, 4); }

// --- Instruction builders ---

void emit_literal(std::int32_t v) {
  if (v == 0) {
    emit_op(OP_LDLIT0);
  } else if (v == 1) {
    emit_op(OP_LDLIT1);
  } else if (v >= -128 && v <= 127) {
    emit_op(OP_LDLITBYTE);
    emit_byte(v);
  } else if (v >= -32768 && v <= 32767) {
    emit_op(OP_LDLITINT);
    emit_word(v);
  } else {
    emit_op(OP_LDLITLONG);
    emit_dword(v);
  }
}

// A push right after loading 0 or 1 becomes the one-byte push of that value.
void emit_push() {
  int op = last_op();
  if (op == OP_LDLIT0 || op == OP_LDLIT1) {
    undo_last_op();
    emit_op(op == OP_LDLIT0 ? OP_PUSH0 : OP_PUSH1);
    return;
  }
  emit_op(OP_PUSH);
}

// -1 and 65535 mark table rows that are no command. The prefixes reach
// code 2303; nothing beyond that exists in the tables, and such a code is
// not emitted rather than wrapped into another instruction.
void emit_command(std::int32_t command) {
  if (command == -1 || command == 0xFFFF) return;
  if (command < 0 || command >= (256 - OP_CMDX_BASE) * 256) return;
  if (command >= 256) {
    emit_op(static_cast<std::uint8_t>(OP_CMDX_BASE + command / 256));
    emit_byte(command % 256);
  } else {
    emit_op(static_cast<std::uint8_t>(command));
  }
}

void emit_load_int(std::int32_t offset, bool is_global) {
  if (is_global) {
    if (offset >= 0 && offset <= 255) {
      emit_op(OP_LDGLBB);
      emit_byte(offset);
    } else {
      emit_op(OP_LDGLBW);
      emit_word_checked(offset);
    }
  } else if (offset >= -128 && offset <= 127) {
    emit_op(OP_LDLOCB);
    emit_byte(offset);
  } else {
    emit_op(OP_LDLOCW);
    emit_word_checked(offset);
  }
}

void emit_store_int(std::int32_t offset, bool is_global) {
  if (is_global) {
    if (offset >= 0 && offset <= 255) {
      emit_op(OP_STGLBB);
      emit_byte(offset);
    } else {
      emit_op(OP_STGLBW);
      emit_word_checked(offset);
    }
  } else if (offset >= -128 && offset <= 127) {
    emit_op(OP_STLOCB);
    emit_byte(offset);
  } else {
    emit_op(OP_STLOCW);
    emit_word_checked(offset);
  }
}

// Inside executable bodies a literal is an instruction; elsewhere the same
// length word and text are plain data.
void emit_string_literal(std::int32_t len, const void* bytes) {
  if (symbols.context >= CTX_PROC_BODY && symbols.context <= CTX_CMDMAP) emit_op(OP_LDSTR);
  emit_word(len);
  emit_bytes(len, bytes);
}

// --- Variables ---

namespace {
bool slot_holds_pointer(const Symbol& s) { return holds_pointer(s.type); }
bool is_reference(const Symbol& s) { return is_reference_type(s.type); }
}  // namespace

void emit_load_addr(const Symbol& symbol) {
  emit_op(symbol.is_global ? OP_ADRGLB : OP_ADRLOC);
  emit_word_checked(symbol.addr);
}

void emit_load_var(const Symbol& symbol) {
  emit_load_int(symbol.addr, symbol.is_global != 0);
  if (slot_holds_pointer(symbol)) emit_op(OP_LDIND);
}

void emit_var_address(const Symbol& symbol) {
  if (slot_holds_pointer(symbol))
    emit_load_int(symbol.addr, symbol.is_global != 0);
  else
    emit_load_addr(symbol);
}

void emit_store_var_begin(const Symbol& symbol) {
  if (!is_reference(symbol)) return;
  emit_load_int(symbol.addr, symbol.is_global != 0);
  emit_push();
}

void emit_store_var(const Symbol& symbol) {
  if (is_reference(symbol))
    emit_op(OP_STIND);
  else
    emit_store_int(symbol.addr, symbol.is_global != 0);
}

// --- The frame ---

void frame_begin() {
  codegen.locals_size = 0;
  code.last_op_pos = -1;
}

std::int32_t frame_reserve_locals(std::int32_t n) {
  const std::int64_t total = std::int64_t{codegen.locals_size} + n;
  codegen.locals_size = static_cast<std::int32_t>(std::min<std::int64_t>(total, INT32_MAX));
  return codegen.locals_size;
}

// --- Temporaries ---

void temp_procedure_start() {
  codegen.temp.mark = 0;
  codegen.temp.high_water = 0;
  temp_statement_start();
}

void temp_statement_start() {
  codegen.temp.cursor = codegen.temp.mark;
  codegen.temp.in_temporary = 0;
}

// Each string temporary carries its 2-byte length word in front.
std::int32_t temp_alloc(std::int32_t n) {
  TempArea& t = codegen.temp;
  t.cursor = static_cast<std::int32_t>(static_cast<std::uint32_t>(t.cursor) + static_cast<std::uint32_t>(n) + 2u);
  t.high_water = std::max(t.high_water, t.cursor);
  t.last_offset = static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(codegen.locals_size) -
                                            static_cast<std::uint32_t>(t.cursor));
  return t.last_offset;
}

TempArea emit_temp_addr(std::int32_t n) {
  assert(n >= 0 && n <= 255);  // a capacity is one byte wherever it is passed on
  TempArea saved = codegen.temp;
  emit_op(OP_ADRLOC);
  emit_word(temp_alloc(n));
  codegen.temp.in_temporary = 1;
  return saved;
}

void temp_undo(const TempArea& saved) { codegen.temp = saved; }

std::int32_t temp_in_temporary() { return codegen.temp.in_temporary; }
void temp_set_in_temporary(std::int32_t in_temporary) { codegen.temp.in_temporary = in_temporary; }

// The ADRLOC that allocated the slot is not kept: only the frame room is.
TempSlot temp_reserve_slot() {
  std::int32_t before = code.size;
  emit_temp_addr(2);
  TempSlot slot{codegen.temp.mark, codegen.temp.last_offset};
  codegen.temp.mark = codegen.temp.cursor;
  code_rewind(before);
  return slot;
}

std::int32_t temp_hold() {
  const std::int32_t old_mark = codegen.temp.mark;
  codegen.temp.mark = codegen.temp.cursor;
  return old_mark;
}

void temp_release(std::int32_t old_mark) { codegen.temp.mark = old_mark; }
