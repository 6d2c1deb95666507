// Operands and the operand words of the language.
#include "parser/operands.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>

#include "codegen/code_buffer.h"
#include "codegen/fixups.h"
#include "driver/diagnostics.h"
#include "driver/options.h"
#include "driver/scoped_value.h"
#include "keys/key_codes.h"
#include "parser/assignment.h"
#include "parser/calls.h"
#include "parser/config.h"
#include "parser/strings.h"
#include "source/lexer.h"
#include "source/numbers.h"
#include "symbols/builtins.h"
#include "symbols/symbols.h"
#include "symbols/word_lists.h"

namespace {

constexpr std::int32_t COMMAND_STR = builtin_code("Str");          // the run-time conversion behind str()
constexpr std::int32_t KEYNAME_COMMAND = builtin_code("KeyName");  // the run-time key naming behind keyname()
constexpr std::int32_t KEYNAME_CAPACITY = 255;

std::uint32_t bits(std::int32_t v) { return static_cast<std::uint32_t>(v); }

// A token that starts no operand (and the operand forms compiled elsewhere
// that are not available): reported, not consumed.
void unknown_operand(ExprValue& v) {
  report_msg(M_UNKNOWN_OPERAND, std::string_view(token.text, static_cast<std::size_t>(token.length)));
  v.value = 0;
}

// number: a literal; 0 and 1 are Boolean as well.
void parse_number_operand(ExprValue& v) {
  v.value = token.value;
  v.type = (v.value == 0 || v.value == 1) ? TYPE_BOOLEAN : TYPE_INTEGER;
  v.length = 4;
  emit_literal(v.value);
  next_token();
}

// Inside code a one-character literal is a character; else a string.
void parse_string_literal_operand(ExprValue& v) {
  const bool in_code = symbols.context >= CTX_PROC_BODY && symbols.context <= CTX_CMDMAP;
  if (in_code && token.length == 1) {
    v.type = TYPE_CHAR;
    v.value = static_cast<unsigned char>(token.text[0]);
    v.length = 1;
    emit_literal(v.value);
  } else {
    v.type = TYPE_STRING;
    v.length = token.length;
    v.text.assign(token.text, static_cast<std::size_t>(token.length));
    v.owns_text = 1;
    emit_string_literal(v.length, v.text.data());
  }
  next_token();
}

// "<" key name ">": the key code, a constant like any number.
void parse_key_literal_operand(ExprValue& v) {
  v.value = parse_key_operand();
  v.type = TYPE_INTEGER;
  v.length = 4;
}

// keyname "(" expression ")": the name of a constant key code is a literal
// (compiled as the literal its text would be); any other code is named by
// the editor into a temporary.
void parse_keyname(ExprValue& v) {
  next_token();
  expect_lparen();
  const std::int32_t size = code_size();
  ExprValue k;
  parse_numeric(k);
  if (k.is_const != 0) {
    code_rewind(size);
    std::string name;
    const auto code = static_cast<KeyCode>(static_cast<std::uint32_t>(k.value) & 0xFFFFu);
    if (code != 0) key_name(code, name);
    if (token.code != TK_RPAREN) expect_rparen();
    // The name stands where the ")" was, and is taken like a literal there.
    std::memcpy(token.text, name.data(), name.size());
    token.text[name.size()] = 0;
    token.length = static_cast<std::int32_t>(name.size());
    parse_string_literal_operand(v);
    return;
  }
  emit_op(OP_PUSHINT);
  emit_temp_addr(KEYNAME_CAPACITY);
  emit_push();
  emit_command(KEYNAME_COMMAND);
  expect_rparen();
  v.type = TYPE_STRING;
  v.length = KEYNAME_CAPACITY;
  v.is_const = 0;
}

// abs "(" expression ")"
void parse_abs(ExprValue& v) {
  next_token();
  SourcePos pos;
  parse_paren_expr(v, &pos);
  if (is_string_family(v.type)) report_type_mismatch_at(pos.column, pos.line, pos.file);
  normalize_bool(v);
  if (v.is_const != 0 && v.value < 0) {
    v.value = static_cast<std::int32_t>(0u - bits(v.value));
    code_rewind(v.start);
    emit_literal(v.value);
  } else {
    emit_command(OP_ABS);
  }
}

// asc "(" string ")"
void parse_asc(ExprValue& v) {
  next_token();
  SourcePos pos;
  parse_paren_expr(v, &pos);
  if (!is_string_family(v.type)) report_type_mismatch_at(pos.column, pos.line, pos.file);
  if (v.is_const != 0 && is_string_type(v.type) && v.length == 0) report_msg(M_SYNTAX_ERROR);
  string_to_char(v, true);
  v.type = TYPE_INTEGER;
  v.length = 4;
}

// chr "(" expression ")": the value itself, now a character.
void parse_chr(ExprValue& v) {
  next_token();
  SourcePos pos;
  parse_paren_expr(v, &pos);
  if (is_string_family(v.type)) report_type_mismatch_at(pos.column, pos.line, pos.file);
  normalize_bool(v);
  if (v.is_const != 0 && (v.value < 0 || v.value > 255)) report_msg_at(pos, M_CONSTANT_OUT_OF_RANGE);
  v.type = TYPE_CHAR;
  v.length = 1;
}

// max "(" numeric "," numeric ")" and min likewise; never folded.
void parse_max_min(ExprValue& v, bool is_max) {
  next_token();
  expect_lparen();
  parse_numeric_value();
  expect_comma();
  emit_push();
  parse_numeric_value();
  emit_op(is_max ? OP_MAX : OP_MIN);
  expect_rparen();
  v.type = TYPE_INTEGER;
  v.length = 4;
  v.is_const = 0;
}

// length "(" string ")"
void parse_length(ExprValue& v) {
  next_token();
  SourcePos pos;
  parse_paren_expr(v, &pos);
  if (!is_string_family(v.type)) report_type_mismatch_at(pos.column, pos.line, pos.file);
  if (is_string_type(v.type)) {
    if (v.is_const != 0) {
      const std::int32_t length = static_cast<std::int32_t>(v.text.size());
      release_text(v);
      code_rewind(v.start);
      emit_literal(length);
      v.value = length;
    } else {
      emit_op(OP_LDLEN);
    }
  } else {
    if (v.is_const != 0) code_rewind(v.start);
    emit_literal(v.length);
    v.value = v.length;
    // A computed character's code stays for what it does, and the literal
    // after it is the value: a push must not fold that literal into PUSH1,
    // where cutting back to the push (x <> 0, x + 1) would lose it.
    if (v.is_const == 0) peephole_barrier();
  }
  v.type = TYPE_INTEGER;
  v.length = 4;
}

// str "(" numeric ["," base] ")"
void parse_str(ExprValue& v) {
  next_token();
  expect_lparen();
  const TempArea saved = emit_temp_addr(255);
  emit_push();
  ExprValue n;
  parse_numeric(n);
  emit_op(OP_PUSHVAL);
  ExprValue base;
  base.is_const = 1;
  base.value = 10;
  if (token.code == TK_COMMA) {
    next_token();
    parse_numeric(base);
    // The run-time conversion takes a base of 0 as 10, as when none is given.
    if (base.is_const != 0 && base.value == 0) base.value = 10;
  } else {
    emit_literal(0);
  }
  expect_rparen();
  v.type = TYPE_STRING;
  if (n.is_const != 0 && base.is_const != 0) {
    temp_undo(saved);
    v.text = number_text(n.value, base.value);
    v.length = static_cast<std::int32_t>(v.text.size());
    v.owns_text = 1;
    v.is_const = 1;
    code_rewind(v.start);
    emit_string_literal(v.length, v.text.data());
    return;
  }
  emit_op(OP_PUSHINT);
  emit_command(COMMAND_STR);
  v.is_const = 0;
  v.length = 255;
}

// sizeof "(" variable-or-menu ")"
void parse_sizeof(ExprValue& v) {
  next_token();
  expect_lparen();
  v.type = TYPE_INTEGER;
  v.length = 4;
  v.value = 0;
  const std::string name(token.text, static_cast<std::size_t>(token.length));
  Symbol* sym = lookup_symbol(name);
  if (sym == nullptr) {
    report_msg(M_NOT_YET_DECLARED, name);
  } else if (sym->kind == SK_MENU) {
    if ((sym->flags & SF_PLACED) != 0 && sym->addr >= 0 && sym->addr + 3 < code_size())
      v.value = code_byte_at(sym->addr + 3);
    else
      report_msg(M_NOT_YET_DECLARED, name);
  } else if (sym->kind == SK_VARIABLE) {
    if (sym->type == TYPE_STRING) {
      v.value = sym->size;
    } else if (sym->type == TYPE_VAR_STRING) {
      // Its maximum length travels with it.
      v.is_const = 0;
      emit_load_int(sym->addr - 4, sym->is_global != 0);
    } else if (is_array_type(sym->type)) {
      v.value = sym->count;
    } else {
      report_msg(M_SIZE_NOT_KNOWN, name);
    }
  } else {
    report_msg(M_EXPECTED, "Variable or Menu identifier");
  }
  next_token();
  expect_rparen();
  if (v.is_const != 0) emit_literal(v.value);
}

// color "(" [blink] [intense] [bright] colour [on colour] ")"
void parse_color(ExprValue& v) {
  next_token();
  expect_lparen();
  v.value = colour_attribute();
  expect_rparen();
  v.type = TYPE_INTEGER;
  v.length = 4;
  emit_literal(v.value);
}

// defined "(" name ")": 1 when the name is declared.
void parse_defined(ExprValue& v) {
  next_token();
  expect_lparen();
  const bool declared = lookup_symbol(std::string_view(token.text, static_cast<std::size_t>(token.length))) != nullptr;
  next_token();
  expect_rparen();
  v.type = TYPE_INTEGER;
  v.length = 4;
  v.value = declared ? 1 : 0;
  emit_literal(v.value);
}

// The substring forms after a string variable: s[i], s[i:n], s[i..j].
void parse_substring(ExprValue& v, const Symbol& sym) {
  emit_push();
  next_token();
  ExprValue first;
  parse_numeric(first);
  if (token.code == TK_RBRACKET) {
    // s[i] is s[i:1]: the lexer hands out the number 1 and then "]" again.
    push_back_with_one();
    token.code = TK_COLON;
  }
  const std::int32_t variable_capacity = holds_pointer(sym.type) ? 255 : sym.size;
  if (token.code != TK_COLON && token.code != TK_DOTDOT) {
    expect_rbracket();
    return;
  }
  const TempFlagKeeper keep_in_temporary(false);
  const bool range = token.code == TK_DOTDOT;
  next_token();
  emit_push();
  std::int32_t capacity = variable_capacity;
  ExprValue second;
  if (!range) {
    parse_numeric(second);
    emit_push();
    if (first.is_const != 0 && second.is_const != 0)
      capacity = (first.value < 1 || second.value < 1) ? 0 : std::min(second.value, 255);
  } else {
    const std::int32_t after_first = code_size();
    // A start of 0 or 1 was pushed by PUSH0/PUSH1 and is no longer in the
    // accumulator: push it again the same way.
    if (last_op() == OP_PUSH0 || last_op() == OP_PUSH1)
      emit_op(static_cast<std::uint8_t>(last_op()));
    else
      emit_push();
    parse_numeric(second);
    if (first.is_const != 0 && second.is_const != 0) {
      const std::int32_t length = static_cast<std::int32_t>(bits(second.value) - bits(first.value) + 1u);
      code_rewind(after_first);
      emit_literal(length);
      emit_push();
      capacity = (first.value < 1 || second.value < 1 || second.value < first.value) ? 0 : std::min(length, 255);
    } else {
      emit_op(OP_SUB);
      emit_op(OP_NEG);
      emit_op(OP_INC);
      emit_push();
    }
  }
  v.length = capacity;
  emit_temp_addr(capacity);
  emit_op(OP_SUBSTR);
  emit_byte(capacity);
  expect_rbracket();
}

// An element of an integer array (internal mode), or an assignment to one.
// Returns true when it was an assignment.
bool parse_array_element(ExprValue& v, Symbol& sym, const SourcePos& pos) {
  if (token.code != TK_LBRACKET) {
    report_msg(M_INTERNAL_ASSIGNMENT);
    return false;
  }
  emit_load_addr(sym);
  emit_push();
  expect_lbracket();
  ExprValue index;
  parse_numeric(index);
  expect_rbracket();
  const std::int32_t index_pos = code_size();
  emit_op(OP_INDEX);
  emit_word(sym.count);
  emit_op(OP_LDIND);
  v.is_const = 0;
  v.length = 4;
  if (token.code != TK_ASSIGN) return false;
  // The element is the target: its address goes on the stack instead.
  code_rewind(index_pos);
  emit_op(OP_INDEX);
  emit_word(static_cast<std::int32_t>(bits(sym.size) * bits(sym.count)));
  emit_push();
  v.type = compile_assignment_rest(&sym, pos, false);
  return true;
}

void parse_operand_at_depth(ExprValue& v);

}  // namespace

// operand: number | string | character | "(" expression ")" | unary-operator operand
//          | identifier-operand | iif | sizeof | defined | str | ...
void parse_operand(ExprValue& v) {
  if (expressions.depth > NESTING_LIMIT) {
    // Fatal; where reporting is lenient the operand is skipped, never entered.
    report_msg(M_EXPRESSION_TOO_COMPLEX);
    v = ExprValue{};
    v.start = code_size();
    v.type = TYPE_INTEGER;
    if (token.code != TK_EOF) next_token();
    return;
  }
  ++expressions.depth;
  parse_operand_at_depth(v);
  --expressions.depth;
}

namespace {

void parse_operand_at_depth(ExprValue& v) {
  v = ExprValue{};
  v.start = code_size();
  v.is_const = 1;
  // Only an operand that puts its value into a fresh temporary sets the flag
  // again; any other value must not be appended to in place.
  temp_set_in_temporary(0);
  if (is_unary_operator(token.code)) {
    parse_unary(v);
    return;
  }
  switch (token.code) {
    case TK_IDENT: parse_identifier_operand(v); break;
    case TK_LPAREN:
      expect_lparen();
      parse_expression(v);
      expect_rparen();
      break;
    case TK_NUMBER: parse_number_operand(v); break;
    case TK_STRING_LITERAL: parse_string_literal_operand(v); break;
    case TK_ABS: parse_abs(v); break;
    case TK_ASC: parse_asc(v); break;
    case TK_CHR: parse_chr(v); break;
    case TK_IIF: parse_iif(v); break;
    case TK_MAX: parse_max_min(v, true); break;
    case TK_MIN: parse_max_min(v, false); break;
    case TK_STR: parse_str(v); break;
    case TK_COLOR: parse_color(v); break;
    case TK_CHRSET: parse_set(false, v); break;
    case TK_TABSET: parse_set(true, v); break;
    case TK_LENGTH: parse_length(v); break;
    case TK_SIZEOF: parse_sizeof(v); break;
    case TK_DEFINED: parse_defined(v); break;
    case TK_LT:
    case TK_LE:
    case TK_KEY_LITERAL: parse_key_literal_operand(v); break;
    case TK_KEYNAME: parse_keyname(v); break;
    case TK_CFGINT:
    case TK_CFGSTR:
      if (internal_mode())
        compile_config_operand(token.code, v);
      else
        unknown_operand(v);
      break;
    default: unknown_operand(v); break;
  }
}

}  // namespace

// identifier-operand: variable-operand | proc-or-menu-call | command-call
void parse_identifier_operand(ExprValue& v) {
  const std::string name(token.text, static_cast<std::size_t>(token.length));
  Symbol* sym = lookup_identifier(true);
  if (sym != nullptr) {
    switch (sym->kind) {
      case SK_PROC:
      case SK_MENU:
        v.type = compile_user_call(*sym);
        v.is_const = 0;
        return;
      case SK_VARIABLE: parse_variable_operand(v, sym); return;
      default: report_msg(M_INVALID_USE, name); return;
    }
  }
  if (token.code == TK_IDENT && name == std::string_view(token.text, static_cast<std::size_t>(token.length))) {
    if (const BuiltinRow* row = find_builtin()) {
      v.type = compile_builtin_call(*row);
      v.is_const = 0;
      return;
    }
  }
  report_undefined_symbol(std::string_view(token.text, static_cast<std::size_t>(token.length)));
}

// variable-operand: name ["[" index ["," | ".." | ":"] ... "]"]
void parse_variable_operand(ExprValue& v, Symbol* sym) {
  if (sym == nullptr || sym->kind != SK_VARIABLE) {
    report_msg(M_VARIABLE_NOT_FOUND, std::string_view(token.text, static_cast<std::size_t>(token.length)));
    v.type = 0;
    return;
  }
  v.start = code_size();
  v.length = sym->size;
  v.type = sym->type;
  v.is_const = 0;
  v.value = 0;
  if ((sym->flags & SF_CONSTANT) != 0) {
    next_token();
    v.is_const = 1;
    v.value = sym->value;
    emit_reload_const(v);
    return;
  }
  const SourcePos pos = token_pos();
  const std::string name(token.text, static_cast<std::size_t>(token.length));
  next_token();
  if (is_integer_family(sym->type)) {
    if (is_array_type(sym->type)) {
      if (parse_array_element(v, *sym, pos)) return;
    } else {
      emit_load_var(*sym);
    }
  } else if (is_string_family(sym->type)) {
    emit_var_address(*sym);
    if (token.code == TK_LBRACKET) parse_substring(v, *sym);
  }
  if ((sym->flags & SF_PLACED) == 0) report_msg_at(pos, M_USED_BEFORE_INIT, name);
}

// iif "(" condition "," value "," value ")"
void parse_iif(ExprValue& v) {
  next_token();
  expect_lparen();
  // The result is one of two values, neither of them a fresh temporary of
  // the expression around (a character branch sits in a one-character one).
  const std::int32_t in_temporary = temp_in_temporary();
  const ScopedValue keep_context(fixups.value_context, false);
  const SourcePos cond_pos = token_pos();
  ExprValue condition;
  parse_condition(condition);
  if (expressions.comparison == 0) report_msg_at(cond_pos, M_COMPARISON_REQUIRED);
  const std::int32_t if_false = emit_jump(true, -1, OP_JZ);
  fixups.value_context = true;
  expect_comma();
  ExprValue a;
  parse_expression(a);
  normalize_bool(a);
  char_to_string(a, true);
  const std::int32_t to_end = emit_jump(false, -1, OP_JMP);
  fixup_resolve(code_size(), if_false, fixup_table_for_context());
  expect_comma();
  const SourcePos b_pos = token_pos();
  ExprValue b;
  parse_expression(b);
  normalize_bool(b);
  char_to_string(b, true);
  fixup_resolve(code_size(), to_end, fixup_table_for_context());
  expect_rparen();
  check_same_family(a.type, b.type, b_pos);
  temp_set_in_temporary(in_temporary);
  peephole_barrier();
  v.type = a.type;
  v.length = std::max(a.length, b.length);
  v.is_const = 0;
}
