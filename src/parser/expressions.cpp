// Expressions: operators, types and constant folding.
#include "parser/expressions.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "codegen/code_buffer.h"
#include "codegen/fixups.h"
#include "driver/diagnostics.h"
#include "parser/operands.h"
#include "parser/strings.h"
#include "source/lexer.h"
#include "symbols/symbols.h"

ExpressionState expressions;

void reset_expressions() { expressions = {}; }

namespace {

// clang-format off
// The operator table, one row per token code 2..26:
//                 precedence  flags                        op          string op
constexpr std::array<OperatorInfo, LAST_OPERATOR_TOKEN - FIRST_OPERATOR_TOKEN + 1> OPERATORS = {{
  /*  2 [   */ {1,  0,                          0,         0},
  /*  3 (   */ {1,  0,                          0,         0},
  /*  4 ~   */ {2,  OPR_UNARY,                  OP_BNOT,   0},
  /*  5 not */ {2,  OPR_UNARY | OPR_BOOLEAN,    OP_NOT,    0},
  /*  6 mod */ {3,  OPR_BINARY,                 OP_MOD,    0},
  /*  7 /   */ {3,  OPR_BINARY,                 OP_DIV,    0},
  /*  8 *   */ {3,  OPR_BINARY,                 OP_MUL,    0},
  /*  9 -   */ {5,  OPR_BINARY | OPR_UNARY,     OP_SUB,    0},
  /* 10 +   */ {5,  OPR_BINARY | OPR_UNARY,     OP_ADD,    0},
  /* 11 shr */ {6,  OPR_BINARY,                 OP_SHR,    0},
  /* 12 shl */ {6,  OPR_BINARY,                 OP_SHL,    0},
  /* 13 >   */ {7,  OPR_BINARY | OPR_BOOLEAN,   OP_GT,     OP_SGT},
  /* 14 >=  */ {7,  OPR_BINARY | OPR_BOOLEAN,   OP_GE,     OP_SGE},
  /* 15 <=  */ {7,  OPR_BINARY | OPR_BOOLEAN,   OP_LE,     OP_SLE},
  /* 16 <   */ {7,  OPR_BINARY | OPR_BOOLEAN,   OP_LT,     OP_SLT},
  /* 17 <>  */ {8,  OPR_BINARY | OPR_BOOLEAN,   OP_NE,     OP_SNE},
  /* 18 ==  */ {8,  OPR_BINARY | OPR_BOOLEAN,   OP_EQ,     OP_SEQ},
  /* 19 &   */ {9,  OPR_BINARY,                 OP_BAND,   0},
  /* 20 ^   */ {10, OPR_BINARY,                 OP_BXOR,   0},
  /* 21 |   */ {11, OPR_BINARY,                 OP_BOR,    0},
  /* 22 in  */ {12, OPR_BINARY,                 0,         0},
  /* 23 and */ {13, OPR_BINARY | OPR_BOOLEAN,   0,         0},
  /* 24 or  */ {14, OPR_BINARY | OPR_BOOLEAN,   0,         0},
  /* 25 =   */ {15, OPR_BINARY,                 0,         0},
  /* 26 ,   */ {16, 0,                          0,         0},
}};
// clang-format on
static_assert(TK_LBRACKET == FIRST_OPERATOR_TOKEN && TK_COMMA == LAST_OPERATOR_TOKEN);
static_assert(TK_NOT == 5 && TK_IN == 22 && TK_AND == 23 && TK_OR == 24 && TK_ASSIGN == 25);

std::int32_t wrap(std::uint32_t v) { return static_cast<std::int32_t>(v); }
std::uint32_t bits(std::int32_t v) { return static_cast<std::uint32_t>(v); }

bool is_comparison(int code) { return code >= TK_GT && code <= TK_EQ; }

// The value of a constant operation on two integers; ok is cleared for an
// operator that has no constant form.
std::int32_t fold_integers(int code, std::int32_t a, std::int32_t b, bool& ok) {
  ok = true;
  switch (code) {
    case TK_MOD:
    case TK_SLASH:
      if (b == 0) {
        report_msg(M_DIVISION_BY_ZERO);
        return 0;
      }
      if (b == -1) return code == TK_MOD ? 0 : wrap(0u - bits(a));  // MinInt / -1 stays MinInt
      return code == TK_MOD ? a % b : a / b;
    case TK_STAR: return wrap(bits(a) * bits(b));
    case TK_MINUS: return wrap(bits(a) - bits(b));
    case TK_PLUS: return wrap(bits(a) + bits(b));
    case TK_AMP: return a & b;
    case TK_CARET: return a ^ b;
    case TK_BAR: return a | b;
    case TK_SHL:
    case TK_SHR: {
      // A count of 32 or more leaves the value; a negative one uses its low bits.
      const int count = static_cast<int>(bits(std::min(b, 32)) & 31u);
      return code == TK_SHL ? wrap(bits(a) << count) : a >> count;
    }
    case TK_GT: return a > b;
    case TK_GE: return a >= b;
    case TK_LE: return a <= b;
    case TK_LT: return a < b;
    case TK_NE: return a != b;
    case TK_EQ: return a == b;
    case TK_AND: return a != 0 && b != 0;
    case TK_OR: return a != 0 || b != 0;
    default: ok = false; return 0;
  }
}

// The text a string-family constant stands for (a character is one byte).
std::string constant_text(const ExprValue& v) {
  if (is_char_type(v.type)) return std::string(1, static_cast<char>(v.value));
  return v.text;
}

// Unsigned byte comparison over the shorter length; then the shorter is smaller.
int compare_texts(const std::string& a, const std::string& b) {
  const std::size_t n = std::min(a.size(), b.size());
  const int c = n == 0 ? 0 : std::memcmp(a.data(), b.data(), n);
  if (c != 0) return c;
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

bool compare_fold(int code, int c) {
  switch (code) {
    case TK_GT: return c > 0;
    case TK_GE: return c >= 0;
    case TK_LE: return c <= 0;
    case TK_LT: return c < 0;
    case TK_NE: return c != 0;
    default: return c == 0;
  }
}

// String `+`: concatenation into a temporary unless both sides are constant.
// concatenation: string-operand "+" string-operand {"+" string-operand}
void parse_concatenation(ExprValue& v) {
  while (token.code == TK_PLUS) {
    emit_push();
    bool took = false;
    TempArea saved{};
    if (temp_in_temporary() == 0) {
      saved = emit_temp_addr(255);
      emit_op(OP_SWAP);
      emit_op(is_char_type(v.type) ? OP_STCHR : OP_STSTR);
      emit_byte(255);
      emit_push();
      v.owns_text = 1;
      took = true;
    }
    next_token();
    const SourcePos pos = token_pos();
    ExprValue w;
    parse_operand(w);
    if (!is_string_family(w.type)) report_type_mismatch_at(pos.column, pos.line, pos.file);
    if (v.is_const == 0 || w.is_const == 0) {
      release_text(v);
      release_text(w);
      emit_op(is_char_type(w.type) ? OP_CATCHR : OP_CATSTR);
      emit_byte(255);
      v.is_const = 0;
      // The joined value is the temporary appended to, whatever w left.
      temp_set_in_temporary(1);
    } else {
      if (took) temp_undo(saved);
      std::string joined = constant_text(v) + constant_text(w);
      release_text(w);
      code_rewind(v.start);
      emit_string_literal(static_cast<std::int32_t>(joined.size()), joined.data());
      v.length = static_cast<std::int32_t>(joined.size());
      v.text = std::move(joined);
      v.owns_text = 1;
    }
    v.type = TYPE_STRING;
  }
}

// Comparisons (and the operators strings do not have) with a string-family
// left operand.
// string-comparison: string-operand ("<" | "<=" | "==" | "<>" | ">=" | ">") string-operand
void parse_string_operator(ExprValue& v, int code) {
  const OperatorInfo& info = *operator_info(code);
  emit_push();
  next_token();
  const SourcePos pos = token_pos();
  ExprValue w;
  parse_operand(w);
  if (!is_string_family(w.type)) report_type_mismatch_at(pos.column, pos.line, pos.file);
  bool folded = false;
  std::int32_t folded_value = 0;
  if (v.is_const == 0 || w.is_const == 0) {
    if (!is_comparison(code)) {
      report_msg(M_SYNTAX_ERROR);
    } else if (is_char_type(v.type) && is_char_type(w.type)) {
      emit_op(info.op);
    } else {
      char_to_string(w, true);
      if (is_char_type(v.type)) {
        emit_op(OP_SWAP);
        if (v.is_const != 0) {
          const char c = static_cast<char>(v.value);
          emit_string_literal(1, &c);
        } else {
          // Made at run time: a non-constant character has no value here.
          emit_char_to_temp();
        }
        emit_op(OP_SWAP);
      }
      emit_op(info.string_op);
    }
  } else {
    std::int32_t result = 0;
    if (is_comparison(code))
      result = compare_fold(code, compare_texts(constant_text(v), constant_text(w))) ? 1 : 0;
    else
      report_type_mismatch();
    code_rewind(v.start);
    emit_literal(result);
    folded = true;
    folded_value = result;
  }
  release_text(v);
  release_text(w);
  v.text.clear();
  v.owns_text = 0;
  // A folded comparison is a constant like any other: the literal must
  // survive the push and the shortcuts of the operators that follow.
  v.is_const = folded ? 1 : 0;
  v.type = TYPE_BOOLEAN;
  v.length = 4;
  v.value = folded_value;
  v.needs_bool = 0;
}

// x in item, low..high, ...
// in-test: operand "in" item [".." item] {"," item [".." item]}
void parse_in(ExprValue& v) {
  normalize_bool(v);
  const TempSlot slot = temp_reserve_slot();
  emit_store_int(slot.offset);
  std::int32_t found = -1;
  std::int32_t out_of_range = -1;
  for (;;) {
    emit_push();
    next_token();
    SourcePos pos = token_pos();
    ExprValue item;
    parse_expression(item);
    normalize_bool(item);
    check_same_family(v.type, item.type, pos);
    if (token.code == TK_DOTDOT) {
      emit_selector_compare(v.type, item, true);
      emit_op(OP_NOT);
      out_of_range = emit_jump(false, out_of_range, OP_JZ);
      next_token();
      pos = token_pos();
      ExprValue high;
      parse_expression(high);
      normalize_bool(high);
      check_same_family(v.type, high.type, pos);
      emit_range_high_compare(v.type, high, slot.offset);
      emit_op(OP_NOT);
      peephole_barrier();
      fixup_resolve(code_size(), out_of_range, fixup_table_for_context());
      release_text(high);
    } else {
      emit_selector_compare(v.type, item, false);
    }
    release_text(item);
    if (token.code != TK_COMMA) break;
    found = emit_jump(true, found, OP_JNZ);
    emit_load_int(slot.offset);
  }
  if (found != -1) fixup_resolve(code_size(), found, fixup_table_for_context());
  temp_release(slot.old_mark);
}

// The comparison instruction for a selector against an item, after the item
// has been brought to the selector's form; swapped: the selector is a
// character in the accumulator that must become a string first.
std::uint8_t prepare_selector_compare(std::int32_t selector_type, ExprValue& item, bool less, bool& char_vs_string) {
  char_vs_string = false;
  if (is_integer_family(selector_type)) return less ? OP_LT : OP_EQ;
  if (is_string_type(selector_type)) {
    char_to_string(item, true);
    return less ? OP_SLT : OP_SEQ;
  }
  // A character selector.
  // Only a constant of one character is known to hold one: any other string
  // may be shorter than its capacity, and an empty one never equals a
  // character.
  if (is_string_type(item.type) && item.is_const != 0 && item.length == 1) string_to_char(item, true);
  if (is_char_type(item.type)) return less ? OP_LT : OP_EQ;
  char_vs_string = true;
  return less ? OP_SLT : OP_SEQ;
}

}  // namespace

const OperatorInfo* operator_info(int token_code) {
  if (token_code < FIRST_OPERATOR_TOKEN || token_code > LAST_OPERATOR_TOKEN) return nullptr;
  return &OPERATORS[static_cast<std::size_t>(token_code - FIRST_OPERATOR_TOKEN)];
}

bool is_binary_operator(int token_code) {
  const OperatorInfo* info = operator_info(token_code);
  return info != nullptr && (info->flags & OPR_BINARY) != 0;
}

bool is_unary_operator(int token_code) {
  const OperatorInfo* info = operator_info(token_code);
  return info != nullptr && (info->flags & OPR_UNARY) != 0;
}

void emit_selector_compare(std::int32_t selector_type, ExprValue& item, bool less) {
  bool char_vs_string = false;
  const std::uint8_t op = prepare_selector_compare(selector_type, item, less, char_vs_string);
  if (char_vs_string) {
    // The selector (stack) becomes a string, keeping (selector, item) order.
    emit_op(OP_SWAP);
    emit_char_to_temp();
    emit_op(OP_SWAP);
  }
  emit_op(op);
}

void emit_range_high_compare(std::int32_t selector_type, ExprValue& item, std::int32_t slot) {
  bool char_vs_string = false;
  const std::uint8_t op = prepare_selector_compare(selector_type, item, true, char_vs_string);
  // Emitted and taken back, as the comparison that applies is now known.
  emit_op(op);
  undo_last_op();
  emit_push();
  emit_load_int(slot);
  if (char_vs_string) emit_char_to_temp();
  emit_op(op);
}

// expression: unary {binary-operator unary}
std::int32_t parse_expression(ExprValue& v) {
  const TempFlagKeeper keep_in_temporary(true);
  v.needs_bool = 0;
  expressions.comparison = 1;
  parse_operand(v);
  while (is_binary_operator(token.code)) parse_binary(v);
  return v.type;
}

// condition: expression  (a truth value used only to branch on)
std::int32_t parse_condition(ExprValue& v) {
  const SourcePos pos = token_pos();
  parse_expression(v);
  if (!is_integer_family(v.type)) report_msg_at(pos.column, pos.line, pos.file, M_NUMERIC_EXPECTED);
  return v.type;
}

// numeric: expression  (an integer value, truth values as 0 or 1)
std::int32_t parse_numeric(ExprValue& v) {
  parse_condition(v);
  normalize_bool(v);
  return v.type;
}

std::int32_t parse_numeric_value() {
  ExprValue v;
  parse_numeric(v);
  return v.value;
}

// constant: expression  (folded; no code stays)
std::int32_t parse_constant() {
  const std::int32_t size = code_size();
  const SourcePos pos = token_pos();
  ExprValue v;
  parse_numeric(v);
  code_rewind(size);
  if (v.is_const == 0) {
    report_msg_at(pos.column, pos.line, pos.file, M_CONSTANT_EXPECTED);
    return 0;
  }
  return v.value;
}

// paren-expression: "(" expression ")"
std::int32_t parse_paren_expr(ExprValue& v, SourcePos* pos) {
  expect_lparen();
  if (pos != nullptr) *pos = token_pos();
  parse_expression(v);
  expect_rparen();
  return v.type;
}

// string-or-numeric: expression  (a string, or an integer with truth values as 0 or 1)
std::int32_t parse_string_or_numeric(ExprValue& v) {
  const SourcePos pos = token_pos();
  parse_expression(v);
  normalize_bool(v);
  if (is_char_type(v.type))
    char_to_string(v, true);
  else if (!is_integer_family(v.type) && !is_string_family(v.type))
    report_msg_at(pos.column, pos.line, pos.file, M_STRING_OR_NUMERIC);
  return v.type;
}

void normalize_bool(ExprValue& v) {
  if (v.needs_bool != 0 && v.type == TYPE_INTEGER) {
    emit_op(OP_BOOL);
    v.needs_bool = 0;
    v.type = TYPE_BOOLEAN;
  }
}

void check_same_family(std::int32_t type_a, std::int32_t type_b, const SourcePos& pos) {
  if (!same_family(type_a, type_b)) report_type_mismatch_at(pos.column, pos.line, pos.file);
}

void emit_reload_const(ExprValue& v) {
  code_rewind(v.start);
  if (is_string_type(v.type)) {
    emit_string_literal(static_cast<std::int32_t>(v.text.size()), v.text.data());
    release_text(v);
  } else {
    emit_literal(v.value);
  }
}

// unary: ("~" | "not" | "-" | "+") operand
void parse_unary(ExprValue& v) {
  const int code = token.code;
  const SourcePos pos = token_pos();
  next_token();
  parse_operand(v);
  if (!is_integer_family(v.type)) report_type_mismatch_at(pos.column, pos.line, pos.file);
  if (v.is_const != 0) {
    switch (code) {
      case TK_TILDE:
        v.value = ~v.value;
        v.type = TYPE_INTEGER;
        break;
      case TK_NOT:
        v.value = v.value == 0 ? 1 : 0;
        v.type = TYPE_BOOLEAN;
        break;
      case TK_MINUS:
        v.value = wrap(0u - bits(v.value));
        v.type = TYPE_INTEGER;
        break;
      default: v.type = TYPE_INTEGER; break;
    }
    code_rewind(v.start);
    emit_literal(v.value);
    return;
  }
  normalize_bool(v);
  switch (code) {
    case TK_TILDE:
      if (last_op() == OP_BNOT)
        undo_last_op();
      else
        emit_op(OP_BNOT);
      // The complement of a truth value is an ordinary integer (~1 is -2).
      v.type = TYPE_INTEGER;
      v.needs_bool = 0;
      break;
    case TK_NOT: emit_op(OP_NOT); break;
    case TK_MINUS:
      if (last_op() == OP_NEG)
        undo_last_op();
      else
        emit_op(OP_NEG);
      v.type = TYPE_INTEGER;
      v.needs_bool = 0;
      break;
    default: break;
  }
}

namespace {

// What parse_binary knows about an integer operation once both operands are
// compiled: where the right operand's code began (r), the left operand's own
// type before normalisation, and the short-circuit jump of and/or.
struct BinaryOperation {
  int code;
  const OperatorInfo* info;
  std::int32_t r;
  std::int32_t left_type;
  std::int32_t jump;
};

// Both operands constant: their code is replaced by the literal of the result.
void fold_binary(ExprValue& v, const ExprValue& w, const BinaryOperation& op) {
  if (op.code == TK_AND || op.code == TK_OR) fixup_drop_last();
  bool ok = true;
  const std::int32_t result = fold_integers(op.code, v.value, w.value, ok);
  if (!ok) report_msg(M_INTERNAL_CONST_OPERATOR);
  code_rewind(v.start);
  emit_literal(result);
  v.value = result;
  v.type = (op.info->flags & OPR_BOOLEAN) != 0 ? TYPE_BOOLEAN : TYPE_INTEGER;
  v.needs_bool = 0;
  v.length = 4;
}

// Either operand computed at run time: the instruction of the operator, or
// the peephole that makes it shorter.
void emit_binary(ExprValue& v, ExprValue& w, const BinaryOperation& op) {
  const int code = op.code;
  const bool short_circuit = code == TK_AND || code == TK_OR;
  v.needs_bool = (op.info->flags & OPR_BOOLEAN) != 0 ? 1 : 0;
  v.type = v.needs_bool != 0 ? TYPE_BOOLEAN : TYPE_INTEGER;
  v.is_const = 0;
  v.length = 4;
  if (!short_circuit) normalize_bool(w);
  switch (code) {
    case TK_PLUS:
    case TK_MINUS:
      if ((last_op() == OP_LDLIT0 || last_op() == OP_LDLIT1) && last_op_position() == w.start) {
        // x + 0 leaves x; x + 1 is one INC. The push before the literal goes too.
        const bool one = last_op() == OP_LDLIT1;
        undo_last_op();
        code_rewind(code_size() - 1);
        if (one) emit_op(code == TK_PLUS ? OP_INC : OP_DEC);
      } else {
        emit_op(op.info->op);
      }
      break;
    case TK_NE:
    case TK_EQ:
      if (w.is_const != 0 && w.value == 0) {
        // The value itself is the truth value of x <> 0.
        code_rewind(op.r);
        if (code == TK_EQ) emit_op(OP_NOT);
        v.type = op.left_type;
      } else {
        emit_op(op.info->op);
      }
      break;
    case TK_AND:
    case TK_OR:
      v.type = (op.left_type == TYPE_INTEGER || (w.type & 0x3F) == TYPE_INTEGER) ? TYPE_INTEGER : TYPE_BOOLEAN;
      fixup_resolve(code_size(), op.jump, fixup_table_for_context());
      // Code after this point is reached by the short-circuit jump too: no
      // peephole may merge across it. A NOT stays visible, since folding it
      // into the next conditional jump keeps the jumps that land here right.
      if (last_op() != OP_NOT) peephole_barrier();
      break;
    case TK_ASSIGN: report_msg(M_INVALID_OPERATION); break;
    default:
      if (op.info->op != 0)
        emit_op(op.info->op);
      else
        report_msg(M_INVALID_OPERATION);
      break;
  }
}

}  // namespace

// binary: unary binary-operator unary  (by precedence)
void parse_binary(ExprValue& v) {
  const int code = token.code;
  const OperatorInfo& info = *operator_info(code);
  expressions.comparison = 1;
  if (code == TK_IN) {
    parse_in(v);
    v.type = TYPE_BOOLEAN;
    v.is_const = 0;
    v.length = 4;
    v.needs_bool = 0;
    return;
  }
  const std::int32_t r = code_size();
  if (!is_integer_family(v.type)) {
    if (!is_string_family(v.type)) report_type_mismatch();
    if (code == TK_PLUS)
      parse_concatenation(v);
    else
      parse_string_operator(v, code);
    return;
  }
  const bool short_circuit = code == TK_AND || code == TK_OR;
  // The left operand's own type: when a comparison with 0 is cut back to r,
  // a BOOL emitted for it below goes too, and its value is again the raw one.
  // Only the value's own type counts (a `var` parameter's symbol type is not 18).
  const std::int32_t left_type = v.type & 0x3F;
  std::int32_t jump = 0;
  if (short_circuit) {
    jump = emit_jump(false, -1, code == TK_AND ? OP_JZ : OP_JNZ);
  } else {
    normalize_bool(v);
    emit_push();
  }
  next_token();
  const SourcePos pos = token_pos();
  ExprValue w;
  parse_operand(w);
  while (is_binary_operator(token.code) && operator_info(token.code)->precedence < info.precedence) parse_binary(w);
  if (!is_integer_family(w.type)) report_type_mismatch_at(pos.column, pos.line, pos.file);

  const BinaryOperation op{code, &info, r, left_type, jump};
  if (v.is_const != 0 && w.is_const != 0)
    fold_binary(v, w, op);
  else
    emit_binary(v, w, op);
}
