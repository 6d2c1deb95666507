// Calls: arguments checked against their parameters' type codes, passed by
// their pass modes, then the call instruction.
#include "parser/calls.h"

#include <iterator>
#include <string>

#include "codegen/code_buffer.h"
#include "codegen/fixups.h"
#include "driver/diagnostics.h"
#include "driver/scoped_value.h"
#include "parser/config.h"
#include "parser/declarations.h"
#include "parser/expressions.h"
#include "parser/strings.h"
#include "source/lexer.h"
#include "symbols/builtin_tables.h"
#include "symbols/builtins.h"
#include "symbols/symbols.h"

CallState calls;

void reset_calls() { calls = {}; }

namespace {

constexpr std::int32_t CODE_WRITE = builtin_code("Write");
constexpr std::int32_t CODE_WRITELINE = builtin_code("WriteLine");
// The pieces of a format list are converted by codes of the interpreter
// that no command of the table names.
constexpr std::int32_t CODE_FORMAT_STRING = 787;
constexpr std::int32_t CODE_FORMAT_NUMBER = 788;
constexpr std::int32_t CODE_FORMAT_BASE = 799;
constexpr std::int32_t CODE_FORMAT_FILL = 800;

// What compiling one argument left behind for its passing.
struct ArgumentInfo {
  const Symbol* variable = nullptr;  // the variable named by a reference argument
  bool omitted = false;
  bool offset_noted = false;  // the code-offset note was printed for it
};

// The words of a row's parameter list; empty when the row has none.
std::span<const std::int32_t> row_params(const BuiltinRow& row) {
  if (!row.params.present()) return {};
  return {row.params.words, 2 + 2 * static_cast<std::size_t>(row.params.count())};
}

std::int32_t param_count(std::span<const std::int32_t> params) { return params.size() < 2 ? 0 : params[0]; }

// The offset notes are plain console text that ends its own line, so the
// next message starts right below it.
void put_offset_note(std::string_view text) {
  put_text(text);
  console.line_open = false;
}

// The code position of a named body as a 16-bit literal, through a global
// reference. A position beyond the literal's range draws a console note for
// the kinds the editor reads as pointers (note_kind); returns whether it did.
bool emit_code_offset(Symbol& sym, const char* note_kind) {
  SourcePos at = token_pos();
  emit_op(OP_LDLITINT);
  sym.addr = reference_add(sym.addr);
  emit_word_checked(sym.addr);
  next_token();
  if (note_kind == nullptr || (sym.addr >= -32768 && sym.addr <= 32767)) return false;
  put_offset_note(format_message("\n(%s:%d:%d) LDLITINT %s may not work with offset: %d\n", source_file_name(at.file),
                                 at.line, at.column, note_kind, sym.addr));
  return true;
}

// A name of the wrong kind or no name at all: after the message the token
// is taken and 0 stands for the argument.
void refuse_named_argument(std::string_view label) {
  report_msg(M_TYPE_EXPECTED, label);
  emit_literal(0);
  if (token.code != TK_EOF) next_token();
}

// A procedure or menu passed by name goes as its code offset.
void compile_code_offset_argument(std::int32_t kind, std::string_view label) {
  Symbol* sym = token.code == TK_IDENT ? lookup_symbol(token.text) : nullptr;
  if (sym == nullptr || sym->kind != kind)
    refuse_named_argument(label);
  else
    emit_code_offset(*sym, nullptr);
}

// A named code body: a key definition, command map, menu, data or help
// definition. A parameter of that kind (its slot holds the pointer) is
// loaded; anything else is passed as its code offset.
bool compile_named_body(std::int32_t kind, std::string_view label, const char* note_kind) {
  Symbol* sym = token.code == TK_IDENT ? lookup_symbol(token.text) : nullptr;
  if (sym == nullptr || sym->kind != kind) {
    refuse_named_argument(label);
    return false;
  }
  if (holds_pointer(sym->type)) {
    emit_load_int(sym->addr, sym->is_global != 0);
    next_token();
    return false;
  }
  return emit_code_offset(*sym, note_kind);
}

// Any variable, passed by address.
const Symbol* compile_any_variable() {
  Symbol* sym = token.code == TK_IDENT ? lookup_identifier(true) : nullptr;
  if (sym == nullptr || sym->kind != SK_VARIABLE || (sym->flags & SF_CONSTANT) != 0 ||
      (!is_integer_family(sym->type) && !is_string_family(sym->type))) {
    report_msg(M_EXPECTED, "variable");
    return nullptr;
  }
  next_token();
  if (is_integer_family(sym->type)) sym->flags |= SF_DEFINED;
  emit_var_address(*sym);
  return sym;
}

// Compiles one argument by its parameter's type code. The pass mode may be
// changed for this argument (a menu-or-integer parameter given a variable).
ArgumentInfo compile_argument_value(std::int32_t type, std::int32_t& mode) {
  ArgumentInfo info;
  ExprValue v;
  switch (type) {
    case TYPE_INTEGER: parse_numeric(v); break;
    case TYPE_CHAR: parse_char(v); break;
    case TYPE_STRING:
    case TYPE_STRING_PARAM:
      parse_string(v);
      release_text(v);
      break;
    case PT_PROC: compile_code_offset_argument(SK_PROC, "Proc"); break;
    case TYPE_REGISTER: {
      Symbol* sym = token.code == TK_IDENT ? lookup_symbol(token.text) : nullptr;
      if (sym == nullptr || sym->kind != SK_VARIABLE || sym->type != TYPE_REGISTER) {
        refuse_named_argument("Register");
        break;
      }
      next_token();
      emit_load_addr(*sym);
      info.variable = sym;
      break;
    }
    case PT_ANY_VARIABLE: info.variable = compile_any_variable(); break;
    case TYPE_VAR_INTEGER:
      if (Symbol* sym = integer_variable_ref()) {
        sym->flags |= SF_DEFINED;
        emit_var_address(*sym);
        info.variable = sym;
      }
      break;
    case TYPE_VAR_STRING:
      if (Symbol* sym = string_variable_ref()) {
        emit_var_address(*sym);
        info.variable = sym;
      }
      break;
    case PT_KEYDEF:
    case PT_KEYDEF_PTR: info.offset_noted = compile_named_body(SK_KEYDEF, "KeyDef", "keydef ptr"); break;
    case PT_CMDMAP:
    case PT_CMDMAP_PTR: info.offset_noted = compile_named_body(SK_CMDMAP, "CmdMap", "cmdmap ptr"); break;
    case PT_MENU: compile_code_offset_argument(SK_MENU, "Menu"); break;
    case PT_MENU_OR_INTEGER: {
      Symbol* sym = token.code == TK_IDENT ? lookup_symbol(token.text) : nullptr;
      if (sym != nullptr && sym->kind == SK_MENU) {
        info.offset_noted = emit_code_offset(*sym, "menu integer ptr");
        break;
      }
      // An integer variable is passed by value; only this argument's mode
      // changes, the shared parameter list stays as it is.
      mode = (mode & ~3) + 4;
      if (Symbol* var = integer_variable_ref()) {
        emit_load_int(var->addr, var->is_global != 0);
        info.variable = var;
      }
      break;
    }
    case PT_DATADEF:
    case PT_DATADEF_PTR: compile_named_body(SK_DATADEF, "Data", nullptr); break;
    case PT_HELPDEF:
    case PT_HELPDEF_PTR: info.offset_noted = compile_named_body(SK_HELPDEF, "Help", "helpdef ptr"); break;
    default: report_msg(M_SYNTAX_ERROR); break;
  }
  return info;
}

// The value of an omitted argument, by its type code's low byte.
void emit_default_argument(std::string_view name, std::int32_t type) {
  if (is_proc_family(type))
    emit_literal(-1);
  else if (is_integer_family(type))
    emit_literal(compare_names(name, "substr") == 0 ? 255 : 0);
  else if (is_string_family(type) && is_reference_type(type))
    emit_literal(0);
  else
    emit_string_literal(0, "");
}

// The maximum length of a string passed by reference.
void emit_max_length(const ArgumentInfo& info) {
  if (info.omitted) return;
  const Symbol* sym = info.variable;
  if (sym != nullptr && sym->type == TYPE_STRING)
    emit_literal(sym->size);
  else if (sym != nullptr && sym->type == TYPE_VAR_STRING)
    emit_load_int(sym->addr - 4, sym->is_global != 0);
  else
    report_msg(M_SYNTAX_ERROR);
}

// A fresh temporary of capacity c whose address is pushed as the argument.
void emit_push_buffer(std::uint8_t opcode, std::int32_t capacity) {
  emit_temp_addr(capacity);
  replace_last_op(opcode);
  emit_byte(capacity);
}

void pass_argument(std::int32_t mode, const ArgumentInfo& info) {
  if ((mode & PM_TEMP) != 0) {
    emit_push_buffer(OP_PUSHBUF, mode & 0xFF);
    return;
  }
  switch (mode & ~PM_MAY_BE_EMPTY) {
    case 1: break;
    case 2: emit_op(OP_PUSHCHR); break;
    case 3:
      emit_op(OP_PUSHINT);
      if (info.offset_noted) put_offset_note("Followed by PUSHINT\n");
      break;
    case 4: emit_op(OP_PUSHVAL); break;
    case 5: emit_op(OP_PUSHSTR); break;
    case 6: emit_push_buffer(OP_PUSHBUF255, 255); break;
    case 7:
    case 8:
    case 14:
    case 15: emit_push(); break;
    case 10:
      if (info.variable != nullptr && is_integer_family(info.variable->type)) {
        emit_op(OP_PUSHVAL);
        emit_literal(0);
        emit_op(OP_PUSHINT);
        emit_literal(TYPE_INTEGER);
      } else {
        emit_op(OP_PUSHVAL);
        emit_max_length(info);
        emit_op(OP_PUSHINT);
        emit_literal(TYPE_STRING);
      }
      emit_op(OP_PUSHVAL);
      break;
    case 11:
      emit_op(OP_INC);
      emit_op(OP_INC);
      emit_op(OP_PUSHVAL);
      break;
    case 13:
      emit_op(OP_INC);
      emit_op(OP_INC);
      [[fallthrough]];
    case 12:
      emit_op(OP_PUSHVAL);
      emit_max_length(info);
      emit_op(OP_PUSHINT);
      break;
    case 16:
      emit_push();
      emit_max_length(info);
      emit_push();
      break;
    default: report_msg(M_SYNTAX_ERROR); break;
  }
}

// --- Variable argument lists ---

// A number piece with its optional width, fill character and base.
void format_number_piece() {
  if (token.code != TK_COLON) {
    emit_op(OP_PUSHVAL);
    emit_literal(0);
    emit_command(CODE_FORMAT_NUMBER);
    return;
  }
  next_token();
  emit_op(OP_PUSHVAL);
  parse_numeric_value();
  if (token.code == TK_COLON) {
    next_token();
    emit_push();
    ExprValue fill;
    parse_char(fill);
    if (token.code == TK_COLON) {
      next_token();
      emit_push();
      parse_numeric_value();
      emit_command(CODE_FORMAT_BASE);
      emit_op(OP_POP);
    }
    emit_command(CODE_FORMAT_FILL);
    emit_op(OP_POP);
  }
  emit_command(CODE_FORMAT_NUMBER);
}

// A string piece followed by ":" width [":" fill].
void format_string_piece() {
  next_token();
  emit_op(OP_PUSHSTR);
  parse_numeric_value();
  if (token.code == TK_COLON) {
    next_token();
    emit_push();
    ExprValue fill;
    parse_char(fill);
    emit_command(CODE_FORMAT_FILL);
    emit_op(OP_POP);
  }
  emit_command(CODE_FORMAT_STRING);
}

// One piece: ";" (a blank) or a string or number with its format. Returns
// whether it was a blank.
bool compile_piece() {
  if (token.code == TK_SEMICOLON) {
    emit_string_literal(1, " ");
    next_token();
    return true;
  }
  ExprValue v;
  parse_string_or_numeric(v);
  if (is_integer_family(v.type))
    format_number_piece();
  else if (token.code == TK_COLON)
    format_string_piece();
  release_text(v);
  return false;
}

// Whether the list goes on after a piece: "," is taken, ";" stays as the
// next (blank) piece. A blank piece separates as well, so after it only ")"
// ends the list.
bool list_goes_on(bool after_blank) {
  if (token.code == TK_COMMA) {
    next_token();
    return true;
  }
  if (after_blank) return token.code != TK_RPAREN && token.code != TK_EOF;
  return token.code == TK_SEMICOLON;
}

// The pieces are joined into one 255-byte temporary; a single piece stays
// alone in the accumulator. Returns whether any argument was given.
bool compile_variable_list(std::int32_t code) {
  if (token.code == TK_RPAREN) {
    // An empty list is one empty piece; WriteLine needs no text at all.
    if (code != CODE_WRITELINE) emit_string_literal(0, "");
    return false;
  }
  bool blank = compile_piece();
  if (!list_goes_on(blank)) return true;
  emit_push();
  emit_temp_addr(255);
  emit_op(OP_SWAP);
  emit_op(OP_STSTR);
  emit_byte(255);
  for (;;) {
    emit_push();
    blank = compile_piece();
    emit_op(OP_CATSTR);
    emit_byte(255);
    if (!list_goes_on(blank)) return true;
  }
}

// The repeat-count form of a command without parameters: Left(n) runs the
// command n times, through a REPEAT loop or unrolled when that is shorter.
void compile_repeat_count(const BuiltinRow& row) {
  if (token.code == TK_RPAREN || !row.repeat()) {
    if (token.code == TK_RPAREN) emit_command(row.code);
    return;
  }
  std::int32_t start = code_size();
  ExprValue count;
  parse_numeric(count);
  std::int32_t skip = -1;
  if (!count.is_const) {
    emit_op(OP_JZS);
    skip = code_size();
    emit_byte(0);
  }
  emit_push();
  std::int32_t command_at = code_size();
  emit_command(row.code);
  std::int32_t length = code_size() - command_at;
  emit_op(OP_REPEAT);
  emit_byte(-(length + 1));
  if (skip >= 0) code_patch_byte(skip, code_size() - skip);
  if (!count.is_const) return;
  std::int32_t n = count.value;
  if (n < 0) {
    code_rewind(start);
  } else if (n < 256 && n * length < code_size() - start) {
    code_rewind(start);
    for (std::int32_t i = 0; i < n; ++i) emit_command(row.code);
  }
}

// Classes 0 and 1: result buffer, arguments or repeat count, command.
std::int32_t compile_ordinary_call(const BuiltinRow& row) {
  if (row.result_type == TYPE_STRING) {
    emit_temp_addr(row.result_capacity);
    emit_push();
  }
  std::span<const std::int32_t> params = row_params(row);
  if (!params.empty()) {
    compile_arguments(row.name, row.optional_count, params);
    emit_command(row.code);
  } else {
    compile_repeat_count(row);
  }
  if (row.result_type == TYPE_STRING && row.code >= 1024) {
    emit_op(OP_STSTR);
    emit_byte(row.result_capacity);
  }
  return row.result_type;
}

// A procedure's or menu's entry position after CALL, MENU or MENUSTR.
void emit_call_target(Symbol& sym) {
  if ((sym.flags & SF_PLACED) == 0) sym.addr = reference_add(sym.addr);
  emit_word_checked(sym.addr);
}

}  // namespace

// command-name "(" [argument {"," argument}] ")"
std::int32_t compile_builtin_call(const BuiltinRow& first_row) {
  const TempFlagKeeper keep_in_temporary(true);
  if (first_row.note != nullptr) report_msg(M_NOT_SUPPORTED_WIN32, token.text, first_row.note);
  next_token();
  expect_lparen();
  const BuiltinRow* row = &first_row;
  row = builtin_row_for_call(row, token.code != TK_RPAREN);
  std::int32_t result = row->result_type;
  std::int32_t command_class = row->base_class();
  switch (command_class) {
    case 0:
    case 1: result = compile_ordinary_call(*row); break;
    case 2:
    case 3:
    case 4: result = compile_config_access(command_class); break;
    case 5:
    case 6:
    case 7:
    case 8:
    case 9: result = compile_config_by_number(command_class); break;
    case 10: {
      bool has_arguments = compile_variable_list(row->code);
      if (row->code == CODE_WRITELINE && has_arguments) emit_command(CODE_WRITE);
      if (row->code != 0) emit_command(row->code);
      break;
    }
    default: report_msg(M_SYNTAX_ERROR); break;
  }
  expect_rparen();
  return result;
}

// proc-name "(" [argument {"," argument}] ")" | menu-name "(" [string-expression] ")"
std::int32_t compile_user_call(Symbol& sym) {
  std::string name = sym.name;
  next_token();
  expect_lparen();
  bool string_result = sym.type == TYPE_STRING && sym.kind == SK_PROC;
  if (string_result) {
    emit_temp_addr(255);
    emit_push();
  }
  if (sym.kind == SK_PROC) {
    if ((sym.flags & SF_EXTERNAL) != 0) {
      emit_op(OP_PREPEXT);
      compile_arguments("", 0, sym.params);
      emit_op(OP_CALLEXT);
      emit_word_checked(sym.addr);
    } else {
      compile_arguments("", 0, sym.params);
      emit_op(OP_CALL);
      emit_call_target(sym);
    }
  } else if (sym.kind == SK_MENU) {
    if (token.code == TK_RPAREN) {
      emit_op(OP_MENU);
    } else {
      parse_string_value();
      emit_op(OP_MENUSTR);
    }
    emit_call_target(sym);
  } else {
    report_msg(M_PROC_OR_MENU_NOT_FOUND, name);
  }
  expect_rparen();
  if (string_result) {
    emit_op(OP_STSTR);
    emit_byte(255);
  }
  return sym.kind == SK_PROC ? sym.type : TYPE_INTEGER;
}

// (proc-name | menu-name | command-name) "(" ... ")"
std::int32_t compile_call_by_name() {
  Symbol* sym = token.code == TK_IDENT ? symbol_find(symbols.global_scope, token.text) : nullptr;
  if (sym != nullptr && (sym->kind == SK_PROC || sym->kind == SK_MENU)) return compile_user_call(*sym);
  if (const BuiltinRow* row = find_builtin()) return compile_builtin_call(*row);
  report_msg(M_UNDEFINED_SYMBOL, token.text);
  if (token.code != TK_EOF) next_token();
  return TYPE_NONE;
}

// argument {"," argument}, each by its parameter; trailing optional ones may be left out
void compile_arguments(std::string_view name, std::int32_t optional_count, std::span<const std::int32_t> params) {
  const ScopedValue in_arguments(calls.in_arguments, true);
  std::int32_t count = param_count(params);
  for (std::int32_t i = 0; i < count; ++i) {
    std::size_t at = 2 + 2 * static_cast<std::size_t>(i);
    if (at + 1 >= params.size()) break;
    std::int32_t type = params[at];
    std::int32_t mode = params[at + 1];
    std::int32_t remaining = count - i;
    ArgumentInfo info;
    if (remaining <= optional_count && token.code == TK_RPAREN) {
      info.omitted = true;
      emit_default_argument(name, type);
    } else {
      if (i > 0) expect_comma();
      bool last = remaining == 1;
      if ((mode & PM_MAY_BE_EMPTY) != 0 && (token.code == TK_COMMA || (token.code == TK_RPAREN && last))) {
        emit_literal(-1);
      } else {
        info = compile_argument_value(type, mode);
      }
    }
    pass_argument(mode, info);
  }
}
