// Statements and control flow. Each statement function is entered with its
// keyword current and leaves the token after the statement current.
#include "parser/statements.h"

#include <string>
#include <vector>

#include "codegen/code_buffer.h"
#include "codegen/fixups.h"
#include "driver/diagnostics.h"
#include "driver/options.h"
#include "driver/scoped_value.h"
#include "parser/assignment.h"
#include "parser/calls.h"
#include "parser/declarations.h"
#include "parser/expressions.h"
#include "parser/operands.h"
#include "parser/procedures.h"
#include "parser/strings.h"
#include "source/lexer.h"
#include "source/preprocessor.h"
#include "symbols/builtins.h"
#include "symbols/symbols.h"

StatementState statements;

void reset_statements() { statements = {}; }

namespace {

// A forward target that has not been created yet; emit_jump makes a new
// provisional number for it.
constexpr std::int32_t NO_TARGET = -1;

void compile_statement();

// With -v every statement gets a line record for the debugger.
void debug_line_here() {
  if (options().want_debug_info) procedure_debug_line();
}

bool is_word(std::string_view word) { return token.code == TK_IDENT && compare_names(token.text, word) == 0; }

void resolve_here(std::int32_t handle) {
  if (handle != NO_TARGET) fixup_resolve(code_size(), handle);
}

// --- if ---

// if condition statements { elseif condition statements } [else statements] endif
// Every branch but the last ends with a jump to the endif.
void compile_if() {
  std::vector<std::int32_t> to_end;
  for (;;) {
    next_token();
    compile_condition();
    std::int32_t false_target = emit_jump(true, NO_TARGET, OP_JZ);
    compile_statements();
    if (token.code == TK_ELSE) {
      next_token();
      to_end.push_back(emit_jump(false, NO_TARGET, OP_JMP));
      resolve_here(false_target);
      compile_statements();
      break;
    }
    if (token.code == TK_ELSEIF) {
      to_end.push_back(emit_jump(false, NO_TARGET, OP_JMP));
      resolve_here(false_target);
      continue;
    }
    resolve_here(false_target);
    break;
  }
  for (auto it = to_end.rbegin(); it != to_end.rend(); ++it) resolve_here(*it);
  expect_keyword(TK_ENDIF);
}

// --- loops ---

// Like loop_begin, but `continue` goes to a chain placed later (the update
// step of `for`, the count-down of `do`), so that a continued pass still
// counts.
LoopContext loop_begin_deferred() {
  LoopContext saved{statements.continue_target, statements.break_chain};
  statements.continue_target = fixup_new_id(FT_LOCAL);
  statements.break_chain = fixup_new_id(FT_LOCAL);
  return saved;
}

// while condition statements endwhile
void compile_while() {
  LoopContext saved = loop_begin();
  std::int32_t top = statements.continue_target;
  next_token();
  compile_condition();
  std::int32_t exit = emit_jump(true, NO_TARGET, OP_JZ);
  compile_statements();
  expect_keyword(TK_ENDWHILE);
  emit_jump(false, top, OP_JMP);
  resolve_here(exit);
  loop_end(saved);
}

// repeat statements until condition
// Only `break` belongs to the repeat; `continue` keeps its enclosing target.
void compile_repeat() {
  std::int32_t top = label_here(OP_JZ);
  std::int32_t saved_break = statements.break_chain;
  statements.break_chain = fixup_new_id(FT_LOCAL);
  next_token();
  compile_statements();
  debug_line_here();
  expect_keyword(TK_UNTIL);
  compile_condition();
  emit_jump(true, top, OP_JZ);
  fixup_resolve(code_size(), statements.break_chain);
  statements.break_chain = saved_break;
}

// loop statements endloop
void compile_loop() {
  bool saved_exit = statements.exit_seen;
  LoopContext saved = loop_begin();
  std::int32_t top = statements.continue_target;
  SourcePos at = token_pos();
  next_token();
  statements.exit_seen = false;
  compile_statements();
  if (!statements.exit_seen) report_msg_at(at, M_INFINITE_LOOP);
  expect_keyword(TK_ENDLOOP);
  emit_jump(false, top, OP_JMP);
  loop_end(saved);
  statements.exit_seen = saved_exit;
}

// do count times statements enddo
// The count lives in a hidden slot and is counted down after each pass; a
// count that is not a positive constant is tested before the first pass.
void compile_do() {
  next_token();
  TempSlot slot = temp_reserve_slot();
  ExprValue count;
  parse_numeric(count);
  emit_store_int(slot.offset);
  if (is_word("times"))
    next_token();
  else
    report_msg(M_EXPECTED, "'times'");
  std::int32_t skip = NO_TARGET;
  if (!(count.is_const && count.value > 0)) {
    emit_push();
    emit_literal(0);
    emit_op(OP_SWAP);
    emit_op(OP_LT);
    skip = emit_jump(false, NO_TARGET, OP_JZ);
  }
  LoopContext saved = loop_begin_deferred();
  std::int32_t body = label_here();
  compile_statements();
  expect_keyword(TK_ENDDO);
  resolve_here(statements.continue_target);
  emit_load_int(slot.offset);
  emit_op(OP_DEC);
  emit_store_int(slot.offset);
  emit_jump(false, body, OP_JNZ);
  resolve_here(skip);
  loop_end(saved);
  temp_release(slot.old_mark);
}

// The loop variable of `for`: an integer variable or a `var` integer
// parameter, assigned its start value here.
Symbol* for_variable() {
  Symbol* v = nullptr;
  if (token.code == TK_IDENT) {
    const ScopedValue no_marking(symbols.use_marking, false);
    v = lookup_identifier(true);
  }
  bool integer = v != nullptr && v->kind == SK_VARIABLE && (v->flags & SF_CONSTANT) == 0 &&
                 (v->type == TYPE_INTEGER || v->type == TYPE_VAR_INTEGER);
  if (!integer) {
    report_msg(M_EXPECTED, "Integer variable");
    return nullptr;
  }
  next_token();
  compile_assignment(true, v);
  v->flags |= SF_USED;
  return v;
}

// for v = start to|downto limit [by step] statements endfor
// The limit and the step are kept in hidden slots; the test runs before each
// pass with the variable in the accumulator.
void compile_for() {
  next_token();
  Symbol* v = for_variable();
  if (v == nullptr) return;
  bool up = is_word("to");
  if (!up && !is_word("downto")) report_msg(M_EXPECTED, "'to' or 'downto'");
  next_token();
  TempSlot limit = temp_reserve_slot();
  parse_numeric_value();
  emit_store_int(limit.offset);
  bool has_step = token.code == TK_BY;
  TempSlot step{};
  if (has_step) {
    next_token();
    parse_numeric_value();
    step = temp_reserve_slot();
    emit_store_int(step.offset);
  }
  emit_load_var(*v);
  std::int32_t test = label_here();
  LoopContext saved = loop_begin_deferred();
  emit_push();
  emit_load_int(limit.offset);
  if (up) emit_op(OP_SWAP);
  emit_op(OP_LT);
  std::int32_t exit = emit_jump(false, NO_TARGET, OP_JNZ);
  compile_statements();
  expect_keyword(TK_ENDFOR);
  resolve_here(statements.continue_target);
  emit_store_var_begin(*v);
  emit_load_var(*v);
  if (has_step) {
    emit_push();
    emit_load_int(step.offset);
    emit_op(up ? OP_ADD : OP_SUB);
  } else {
    emit_op(up ? OP_INC : OP_DEC);
  }
  emit_store_var(*v);
  emit_jump(false, test, OP_JMP);
  resolve_here(exit);
  loop_end(saved);
  temp_release(limit.old_mark);
}

// --- case ---

// Converts a freshly compiled case item so that it compares with the
// selector: a one-character constant meets a character selector as a
// character, a character meets a string selector as a string.
void fit_item_to_selector(std::int32_t selector_type, ExprValue& item) {
  if (is_char_type(selector_type) && is_string_type(item.type) && item.is_const && item.length == 1)
    string_to_char(item, true);
  else if (is_string_type(selector_type) && is_char_type(item.type))
    char_to_string(item, true);
}

// The character in the accumulator becomes a one-character string.
void char_in_accumulator_to_string() {
  emit_push();
  emit_temp_addr(1);
  emit_op(OP_SWAP);
  emit_op(OP_STCHR);
  emit_byte(1);
}

// With the range's upper end in the accumulator and the selector on the
// stack: leaves high < selector.
void emit_case_high_compare(std::int32_t selector_type, ExprValue& high) {
  fit_item_to_selector(selector_type, high);
  emit_op(OP_SWAP);
  bool integers = is_integer_family(selector_type) || (is_char_type(selector_type) && is_char_type(high.type));
  if (integers) {
    emit_op(OP_LT);
    return;
  }
  if (is_char_type(selector_type)) char_in_accumulator_to_string();
  emit_op(OP_SLT);
}

// One `when` item (a value or a range low..high), with the selector on the
// stack. Jumps to match when the item matches and more items follow; to
// next_alt when a range's lower bound fails; to no_match when a last single
// value differs.
void compile_case_item(std::int32_t selector_type, std::int32_t& match, std::int32_t& next_alt,
                       std::int32_t& no_match) {
  resolve_here(next_alt);
  next_alt = NO_TARGET;
  emit_op(OP_DUP);
  next_token();
  SourcePos at = token_pos();
  ExprValue item;
  parse_expression(item);
  normalize_bool(item);
  check_same_family(selector_type, item.type, at);
  if (token.code == TK_DOTDOT) {
    emit_selector_compare(selector_type, item, true);
    release_text(item);
    emit_op(OP_NOT);
    next_alt = emit_jump(true, NO_TARGET, OP_JZ);
    emit_op(OP_DUP);
    next_token();
    at = token_pos();
    ExprValue high;
    parse_expression(high);
    normalize_bool(high);
    check_same_family(selector_type, high.type, at);
    emit_case_high_compare(selector_type, high);
    release_text(high);
    if (token.code == TK_COMMA) {
      match = emit_jump(true, match, OP_JZ);
    } else {
      emit_op(OP_NOT);
      next_alt = emit_jump(true, next_alt, OP_JZ);
    }
    return;
  }
  emit_selector_compare(selector_type, item, false);
  release_text(item);
  if (token.code == TK_COMMA) {
    emit_op(OP_NOT);
    match = emit_jump(true, match, OP_JZ);
  } else {
    no_match = emit_jump(true, no_match, OP_JZ);
  }
}

// case selector { when item {, item} statements } [otherwise statements] endcase
// The selector stays on the stack while the items are tested; every path
// leaves it there until the POP that starts a branch or ends the tests.
void compile_case() {
  const std::int32_t saved_mark = temp_mark();
  next_token();
  ExprValue selector;
  parse_expression(selector);
  normalize_bool(selector);
  release_text(selector);
  temp_hold();
  emit_push();
  std::int32_t next_alt = NO_TARGET;
  std::int32_t no_match = NO_TARGET;
  std::int32_t to_end = NO_TARGET;
  // Directives before the first "when" choose which alternatives there are,
  // as they do between the later ones.
  while (token.code == TK_HASH) handle_directive();
  while (token.code == TK_WHEN) {
    debug_line_here();
    std::int32_t match = NO_TARGET;
    do {
      compile_case_item(selector.type, match, next_alt, no_match);
    } while (token.code == TK_COMMA);
    resolve_here(match);
    emit_op(OP_POP);
    compile_statements();
    to_end = emit_jump(false, to_end, OP_JMP);
    resolve_here(no_match);
    resolve_here(next_alt);
    no_match = NO_TARGET;
    next_alt = NO_TARGET;
  }
  emit_op(OP_POP);
  if (token.code == TK_OTHERWISE) {
    debug_line_here();
    next_token();
    compile_statements();
  }
  expect_keyword(TK_ENDCASE);
  resolve_here(to_end);
  temp_release(saved_mark);
}

// --- jumps ---

// goto label
void compile_goto() {
  next_token();
  if (token.code != TK_IDENT) {
    report_msg(M_EXPECTED, "label identifier");
    return;
  }
  Symbol* label = symbol_find(symbols.local_scope, token.text);
  if (label != nullptr && label->kind != SK_LABEL) {
    report_type_mismatch();
  } else if (label != nullptr) {
    emit_jump(false, label->addr, OP_JMP);
  } else {
    bool existed = false;
    label = symbol_declare(existed, token.file_number, token.line, token.column, DECL_LOCAL, symbols.local_scope,
                           token.text);
    label->kind = SK_LABEL;
    label->type = TYPE_NONE;
    label->flags = SF_USED;
    label->addr = emit_jump(false, NO_TARGET, OP_JMP);
  }
  next_token();
  statements.exit_seen = true;
}

// break / continue
void compile_break() {
  if (statements.break_chain == 0)
    report_msg(M_BREAK_OUTSIDE_LOOP);
  else
    emit_jump(false, statements.break_chain, OP_JMP);
  next_token();
  statements.exit_seen = true;
}

// continue
void compile_continue() {
  if (statements.continue_target == 0)
    report_msg(M_BREAK_OUTSIDE_LOOP);
  else
    emit_jump(false, statements.continue_target, OP_JMP);
  next_token();
}

// return([value [, statements]])
// The value is required by an integer or string procedure and refused by
// one without result; key, menu and command-map bodies may give an integer.
void compile_return() {
  bool saved_context = fixups.value_context;
  fixups.value_context = true;
  next_token();
  expect_lparen();
  bool in_procedure = symbols.context == CTX_PROC_BODY;
  std::int32_t type = in_procedure ? procedures.result_type : TYPE_INTEGER;
  if (type == TYPE_STRING) {
    parse_string_value();
  } else if (type == TYPE_INTEGER && (in_procedure || token.code != TK_RPAREN)) {
    parse_numeric_value();
  }
  if (internal_mode() && token.code == TK_COMMA) {
    next_token();
    emit_push();
    fixups.value_context = saved_context;
    compile_statements();
    emit_op(OP_POP);
  }
  expect_rparen();
  fixups.value_context = saved_context;
  emit_op(OP_RET);
  statements.exit_seen = true;
}

// halt
void compile_halt() {
  next_token();
  emit_op(OP_HALT);
  statements.exit_seen = true;
}

// iif "(" condition "," value "," value ")": the value is dropped
void compile_iif_statement() {
  ExprValue v;
  parse_iif(v);
  release_text(v);
}

// --- identifier statements ---

// A statement that begins with a name: a label, a call or an assignment.
void compile_identifier_statement() {
  Symbol* sym = lookup_symbol_unmarked(token.text);
  if (sym == nullptr) {
    if (const BuiltinRow* row = find_builtin()) {
      compile_builtin_call(*row);
      return;
    }
    SourcePos at = token_pos();
    std::string name = token.text;
    next_token();
    if (token.code == TK_COLON) {
      define_label(at.column, at.line, at.file, name);
      expect_token("':'", TK_COLON);
    } else {
      report_msg_at(at, M_UNDEFINED_SYMBOL, name);
    }
    return;
  }
  switch (sym->kind) {
    case SK_LABEL: {
      SourcePos at = token_pos();
      std::string name = token.text;
      next_token();
      define_label(at.column, at.line, at.file, name);
      expect_token("':'", TK_COLON);
      return;
    }
    case SK_PROC:
    case SK_MENU: {
      sym->flags |= SF_USED;
      compile_user_call(*sym);
      return;
    }
    case SK_VARIABLE:
      if (is_reference_type(sym->type)) sym->flags |= SF_USED;
      assignment_statement();
      return;
    default:
      report_msg(M_INVALID_USE, token.text);
      next_token();
      return;
  }
}

// statement: identifier-statement | do | if | for | iif | loop | repeat | while | case
//            | break | continue | goto | return | halt | ...
void compile_statement_at_depth() {
  switch (token.code) {
    case TK_IDENT: compile_identifier_statement(); break;
    case TK_DO: compile_do(); break;
    case TK_IF: compile_if(); break;
    case TK_FOR: compile_for(); break;
    case TK_IIF: compile_iif_statement(); break;
    case TK_CASE: compile_case(); break;
    case TK_GOTO: compile_goto(); break;
    case TK_HALT: compile_halt(); break;
    case TK_LOOP: compile_loop(); break;
    case TK_BREAK: compile_break(); break;
    case TK_WHILE: compile_while(); break;
    case TK_REPEAT: compile_repeat(); break;
    case TK_RETURN: compile_return(); break;
    case TK_CONTINUE: compile_continue(); break;
    case TK_HASH: handle_directive(); break;
    default:
      // Errors end the run; when they do not, the token is skipped so that
      // the statement list keeps moving.
      report_syntax_error();
      if (token.code != TK_EOF) next_token();
      break;
  }
}

void compile_statement() {
  if (statements.depth > NESTING_LIMIT) {
    // Fatal; where reporting is lenient the statement is skipped, never entered.
    report_msg(M_NESTING_TOO_DEEP);
    if (token.code != TK_EOF) next_token();
    return;
  }
  ++statements.depth;
  compile_statement_at_depth();
  --statements.depth;
}

}  // namespace

LoopContext loop_begin() {
  LoopContext saved{statements.continue_target, statements.break_chain};
  statements.continue_target = label_here();
  statements.break_chain = fixup_new_id(FT_LOCAL);
  return saved;
}

void loop_end(const LoopContext& saved) {
  fixup_resolve(code_size(), statements.break_chain);
  statements.continue_target = saved.continue_target;
  statements.break_chain = saved.break_chain;
}

bool ends_statement_list() {
  switch (token.code) {
    case TK_DLL:
    case TK_ELSE:
    case TK_WHEN:
    case TK_ENDDO:
    case TK_ENDIF:
    case TK_UNTIL:
    case TK_BINARY:
    case TK_ELSEIF:
    case TK_ENDFOR:
    case TK_ENDCASE:
    case TK_ENDLOOP:
    case TK_ENDWHILE:
    case TK_OTHERWISE:
    case TK_EOF:
    case TK_RPAREN: return true;
    default: break;
  }
  std::int32_t context = symbols.context;
  if (token.code == TK_END) return context == CTX_PROC_BODY || context == CTX_KEYDEF || context == CTX_CMDMAP;
  if (token.code == TK_LBRACKET) return context == CTX_CMDMAP;
  if (context != CTX_KEYDEF) return false;
  switch (token.code) {
    case TK_MENU:
    case TK_PROC:
    case TK_CONFIG:
    case TK_KEYDEF:
    case TK_PUBLIC:
    case TK_STRING:
    case TK_DATADEF:
    case TK_FORWARD:
    case TK_HELPDEF:
    case TK_INTEGER:
    case TK_MENUBAR:
    case TK_CONSTANT:
    case TK_PROTECTED:
    case TK_KEY_LITERAL:
    case TK_CMDMAP:
    case TK_REGISTER:
    case TK_DOLLAR: return true;
    default: return false;
  }
}

// statements: { statement } up to the word that ends the list
void compile_statements() {
  while (!ends_statement_list()) {
    temp_statement_start();
    if (token.code != TK_LOOP && token.code != TK_REPEAT) debug_line_here();
    compile_statement();
  }
}

// condition: expression, which should be a comparison
void compile_condition() {
  SourcePos at = token_pos();
  ExprValue condition;
  parse_condition(condition);
  if (expressions.comparison == 0) report_msg_at(at, M_COMPARISON_REQUIRED);
}

void define_label(int column, int line, int file, std::string_view name) {
  Symbol* label = symbol_find(symbols.local_scope, name);
  if (label == nullptr) {
    bool existed = false;
    label = symbol_declare(existed, file, line, column, DECL_LOCAL, symbols.local_scope, name);
    label->kind = SK_LABEL;
    label->type = TYPE_NONE;
    label->flags |= SF_DEFINED;
    label->addr = label_here();
    return;
  }
  if (label->kind != SK_LABEL) {
    report_type_mismatch_at(column, line, file);
    return;
  }
  if ((label->flags & SF_PLACED) != 0) {
    report_msg_at(column, line, file, M_DUPLICATE_LABEL, name);
    return;
  }
  fixup_resolve(code_size(), label->addr);
  label->addr = code_size();
  label->flags |= SF_DEFINED;
}
