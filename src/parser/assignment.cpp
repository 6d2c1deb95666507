// Assignments to every kind of target.
#include "parser/assignment.h"

#include "codegen/code_buffer.h"
#include "codegen/fixups.h"
#include "driver/diagnostics.h"
#include "driver/scoped_value.h"
#include "parser/strings.h"
#include "source/lexer.h"
#include "symbols/symbols.h"

namespace {

// Which store an assignment ends with, by the target's type.
enum StoreKind : std::int32_t {
  STORE_INTEGER = 0x010,
  STORE_STRING = 0x020,
  STORE_THROUGH_POINTER = 0x810,  // `var` integer parameter, array element
  STORE_VAR_STRING = 0x820,
};

// "[" start (":" length | "]" | ".." end) "]": start and length pushed.
void compile_substring_target() {
  expect_lbracket();
  parse_numeric_value();
  emit_push();
  if (token.code == TK_COLON) {
    next_token();
    parse_numeric_value();
  } else if (token.code == TK_RBRACKET) {
    emit_op(OP_LDLIT1);
  } else if (token.code == TK_DOTDOT) {
    next_token();
    // A start of 0 or 1 went on the stack as PUSH0/PUSH1 and is no longer in
    // the accumulator: push it again the same way.
    if (last_op() == OP_PUSH0 || last_op() == OP_PUSH1)
      emit_op(static_cast<std::uint8_t>(last_op()));
    else
      emit_push();
    parse_numeric_value();
    emit_op(OP_SUB);
    emit_op(OP_DEC);
  } else {
    report_msg(M_SYNTAX_ERROR);
  }
  emit_push();
  expect_rbracket();
}

// "[" index "]" of an integer array: the element's address pushed.
void compile_element_target(const Symbol& symbol) {
  emit_load_addr(symbol);
  emit_push();
  expect_lbracket();
  parse_numeric_value();
  expect_rbracket();
  emit_op(OP_INDEX);
  emit_word(
      static_cast<std::int32_t>(static_cast<std::uint32_t>(symbol.size) * static_cast<std::uint32_t>(symbol.count)));
  emit_push();
}

}  // namespace

// target ["[" subscript "]"] "=" value
std::int32_t compile_assignment(bool allow_subscript, Symbol* symbol) {
  const SourcePos pos = token_pos();
  const ScopedValue value_context(fixups.value_context, true);
  bool substring = false;
  if (allow_subscript && token.code == TK_LBRACKET && is_string_family(symbol->type)) {
    compile_substring_target();
    substring = true;
  } else if (is_array_type(symbol->type)) {
    if (allow_subscript && token.code == TK_LBRACKET)
      compile_element_target(*symbol);
    else
      report_msg(M_INTERNAL_ASSIGNMENT);  // a whole array is no target
  }
  return compile_assignment_rest(symbol, pos, substring);
}

// "=" value, stored into the target
std::int32_t compile_assignment_rest(Symbol* symbol, const SourcePos& pos, bool substring) {
  const ScopedValue value_context(fixups.value_context, true);
  expect_assign();
  const std::int32_t target = symbol->type;
  if (!is_reference_type(target)) {
    if (is_string_family(target)) {
      if (holds_pointer(target)) {
        report_msg_at(pos, M_REASSIGN_CONSTANT);
      } else {
        emit_load_addr(*symbol);
        emit_push();
      }
    }
  } else if (!is_array_type(target)) {
    emit_load_int(symbol->addr, symbol->is_global != 0);
    emit_push();
  }
  ExprValue value;
  parse_expression(value);
  if (value.type == TYPE_INTEGER && value.needs_bool != 0) emit_op(OP_BOOL);
  const std::int32_t size = symbol->size;
  switch (target & 0x830) {
    case STORE_INTEGER: emit_store_int(symbol->addr, symbol->is_global != 0); break;
    case STORE_STRING:
      if (substring) {
        char_to_string(value, true);
        emit_op(OP_STSUB);
      } else {
        emit_op(is_char_type(value.type) ? OP_STCHR : OP_STSTR);
      }
      emit_byte(size);
      break;
    case STORE_THROUGH_POINTER: emit_op(OP_STIND); break;
    case STORE_VAR_STRING:
      if (substring) char_to_string(value, true);
      emit_push();
      emit_load_int(symbol->addr - 4, symbol->is_global != 0);
      emit_op(substring ? OP_STSUBP : is_char_type(value.type) ? OP_STCHRP : OP_STSTRP);
      break;
    default: report_msg(M_INTERNAL_ASSIGNMENT); break;
  }
  check_same_family(target, value.type, pos);
  release_text(value);
  symbol->flags |= SF_DEFINED;
  expressions.comparison = 0;
  return value.type;
}
