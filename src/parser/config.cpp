/*
 * Compiles configuration variables in two ways. A config section's `name = value` lines are
 * evaluated at compile time and written straight into the integer and string settings, while
 * accesses in program code emit instructions or commands that act at run time. Both resolve names
 * through the same lookup, which leaves the name as the current token, so a caller can still quote
 * it in a message before moving on. The row found then steers everything: its type picks the
 * parser, its storage the table or instruction, its access bits what is permitted, and its place
 * the setting index or command code.
 */
#include "parser/config.h"

#include <string>
#include <string_view>

#include "codegen/code_buffer.h"
#include "driver/diagnostics.h"
#include "driver/options.h"
#include "output/config_area.h"
#include "parser/calls.h"
#include "parser/declarations.h"
#include "parser/expressions.h"
#include "parser/strings.h"
#include "source/lexer.h"
#include "source/preprocessor.h"
#include "source/token.h"
#include "symbols/builtin_tables.h"
#include "symbols/builtins.h"
#include "symbols/symbols.h"

namespace {

constexpr std::int32_t TEMP_STRING_ROOM = 255;
constexpr std::int32_t CMD_QUERY_INT = 768;
constexpr std::int32_t CMD_QUERY_STR = 769;
constexpr std::int32_t CMD_SET_INT = 770;
constexpr std::int32_t CMD_SET_STR = 771;
constexpr std::int32_t CMD_TOGGLE_INT = 772;

std::string_view config_variable_name_at(int row) { return CONFIG_VARIABLES[row].name; }

std::string_view token_text() { return {token.text, static_cast<std::size_t>(token.length)}; }

// A name can only be written as an identifier or a reserved word (`Break`).
bool token_is_name() { return token.code == TK_IDENT || (token.code >= TK_BY && token.code <= TK_PROTECTED); }

// MouseBlockType is set by the names of its four constants only, stored as 0..3.
constexpr std::string_view MOUSE_BLOCK_NAMES[] = {"_INCLUSIVE_", "_NON_INCLUSIVE_", "_LINE_", "_COLUMN_"};
// Parallel to the names above: the index of a value here is what gets stored, so a constant equal
// to 4 is stored as 2.
constexpr std::int32_t MOUSE_BLOCK_VALUES[] = {1, 2, 4, 8};

bool is_mouse_block_type(const ConfigVariable& var) { return compare_names(var.name, "MouseBlockType") == 0; }

bool written_as_mouse_block_name(std::string_view written) {
  for (std::string_view name : MOUSE_BLOCK_NAMES)
    if (compare_names(written, name) == 0) return true;
  return false;
}

// The range a section's value is checked against, if any.
bool value_range(const ConfigVariable& var, std::int32_t& min, std::int32_t& max) {
  // Tested before the storage, so a boolean is held to 0..1 even when it has no integer setting
  // behind it.
  if (var.type == TYPE_BOOLEAN) {
    min = 0;
    max = 1;
    return true;
  }
  if (var.storage != CS_INTEGER) return false;
  const IntegerSetting& setting = INTEGER_SETTINGS[var.place];
  min = setting.min;
  max = setting.max;
  // min and max are filled in even for a setting without a range, so callers must look at the
  // result before using them.
  return setting.ranged;
}

void assign_integer(const ConfigVariable& var) {
  const bool mouse_block = is_mouse_block_type(var);
  // The spelling has to be tested while the token is still current, because parse_constant moves
  // past it. A plain 4 is reported here although its value would match an entry of the table.
  if (mouse_block && !written_as_mouse_block_name(token_text())) report_msg(M_MOUSE_BLOCK_TYPE);
  const SourcePos at = token_pos();
  std::int32_t value = parse_constant();
  if (mouse_block) {
    std::int32_t stored = -1;
    for (std::int32_t i = 0; i < 4; ++i)
      if (MOUSE_BLOCK_VALUES[i] == value) stored = i;
    // The value is checked as well as the spelling, since an expression may start with a valid
    // name and still give another number. After the message, 0 stands in so that the steps below
    // have a valid index.
    if (stored < 0) report_msg_at(at.column, at.line, at.file, M_MOUSE_BLOCK_TYPE);
    value = stored < 0 ? 0 : stored;
  }
  std::int32_t min = 0;
  std::int32_t max = 0;
  if (value_range(var, min, max) && (value < min || value > max)) {
    report_msg_at(at.column, at.line, at.file, M_VALUE_OUT_OF_RANGE);
    put_text(format_message("min %d  max %d  actual %d\n", min, max, value));
  }
  if (var.storage == CS_INTEGER) store_integer_setting(var.place, value);
}

// KbdPath ends in a separator; DefaultExt is kept in lower case.
void adjust_string_setting(const ConfigVariable& var, std::string& text, const SourcePos& at) {
  // Either slash counts as an existing separator, and an empty path stays empty. The separator is
  // added only if it fits: with a maximum of 10, a path of 9 characters gets it and one of 10
  // draws the truncation warning instead.
  if (compare_names(var.name, "KbdPath") == 0 && !text.empty() && text.back() != '\\' && text.back() != '/') {
    if (static_cast<std::int32_t>(text.size()) < STRING_SETTINGS[var.place].max_length)
      text += '\\';
    else
      report_string_truncated_at(at.column, at.line, at.file);
  }
  if (compare_names(var.name, "DefaultExt") == 0)
    for (char& c : text) c = ascii_lower(c);
}

// `at` is the position of the variable's name, so truncation warnings point there and not at the
// value.
void assign_string(const ConfigVariable& var, const SourcePos& at) {
  std::string text;
  const_string_into(text);
  // The value is parsed before this test so that its tokens are consumed even when the variable
  // has no string setting to fill.
  if (var.storage != CS_STRING) return;
  const std::int32_t max = STRING_SETTINGS[var.place].max_length;
  bool truncated = false;
  if (static_cast<std::int32_t>(text.size()) > max) {
    report_string_truncated_at(at.column, at.line, at.file);
    text.resize(static_cast<std::size_t>(max));
    truncated = true;
  }
  // A value cut to the maximum has no room for the separator either; one
  // warning says so.
  if (!truncated)
    adjust_string_setting(var, text, at);
  else if (compare_names(var.name, "DefaultExt") == 0)
    for (char& c : text) c = ascii_lower(c);
  store_string_setting(var.place, text);
}

void assign_character(const ConfigVariable& var) {
  std::string text;
  const std::int32_t length = const_string_into(text);
  if (length == 0 || text.empty()) {
    report_type_mismatch();
    return;
  }
  // Only the first character counts. Going through unsigned char keeps codes 128..255 positive
  // when they are stored as integers.
  const auto c = static_cast<unsigned char>(text[0]);
  if (var.storage == CS_INTEGER) store_integer_setting(var.place, c);
  if (var.storage == CS_STRING) store_string_setting(var.place, text.substr(0, 1));
}

// name = value
void config_assignment() {
  const SourcePos at = token_pos();
  const ConfigVariable* var = find_config_variable();
  if (var == nullptr) {
    // One token is taken after an unknown name so that the section's loop makes progress; the end
    // of file is left for that loop to report.
    if (token.code != TK_EOF) next_token();
    return;
  }
  if ((var->access & CV_RUN_TIME_ONLY) != 0) report_msg(M_OPTION_IN_CONFIG);
  next_token();
  expect_assign();
  switch (var->type) {
    case TYPE_BOOLEAN:
    case TYPE_INTEGER: assign_integer(*var); break;
    case TYPE_STRING: assign_string(*var, at); break;
    case TYPE_CHAR: assign_character(*var); break;
    default: report_msg(M_INTERNAL_CONFIG_TYPE); break;
  }
}

// Quotes the current token, so it must be called before the variable's name is passed.
void report_cannot(std::string_view action) { report_msg(M_CANNOT, action, token_text()); }

std::int32_t config_query(const ConfigVariable& var) {
  // Refused when querying is barred outright, or when the variable is set through a command but
  // has no command to query it.
  if ((var.access & CV_NO_QUERY) != 0 || ((var.access & CV_SET_COMMAND) != 0 && (var.access & CV_QUERY_COMMAND) == 0))
    report_cannot("Query");
  next_token();
  if ((var.access & CV_QUERY_COMMAND) != 0) {
    // For these variables place is a command code. If both commands exist, setting uses place
    // itself and querying the next code: 40 to set, 41 to query.
    emit_command(var.place + ((var.access & CV_SET_COMMAND) != 0 ? 1 : 0));
  } else if (var.storage == CS_INTEGER) {
    emit_op(OP_CFGGETINT);
    emit_byte(var.place);
  } else if (var.storage == CS_STRING) {
    // As a call argument the string is copied to a temporary. The temporary's address has to be
    // pushed before the value is fetched, because OP_STSTR stores into it afterwards, limited to
    // the same capacity.
    const bool copy = calls.in_arguments;
    if (copy) {
      emit_temp_addr(TEMP_STRING_ROOM);
      emit_push();
    }
    emit_op(OP_CFGGETSTR);
    emit_byte(var.place);
    if (copy) {
      emit_op(OP_STSTR);
      emit_byte(TEMP_STRING_ROOM);
    }
  } else if (var.type == TYPE_STRING) {
    emit_string_literal(0, "");  // a variable no longer used reads as empty
  } else {
    emit_literal(0);
  }
  return var.type;
}

std::int32_t config_toggle(const ConfigVariable& var) {
  if (var.type != TYPE_BOOLEAN) report_cannot("Toggle");
  next_token();
  // Without an integer setting, no code is emitted for the toggle.
  if (var.storage == CS_INTEGER) {
    emit_op(OP_CFGTOGGLE);
    emit_byte(var.place);
  }
  return TYPE_NONE;
}

std::int32_t config_set(const ConfigVariable& var) {
  // The mirror image of the test in config_query: a variable with a query command but no set
  // command is read-only.
  if ((var.access & CV_NO_SET) != 0 || ((var.access & CV_QUERY_COMMAND) != 0 && (var.access & CV_SET_COMMAND) == 0))
    report_cannot("Set");
  next_token();
  expect_comma();
  ExprValue v;
  if ((var.access & CV_SET_COMMAND) != 0) {
    parse_numeric(v);
    emit_op(OP_PUSHINT);
    emit_command(var.place);
    return TYPE_NONE;
  }
  // A variable no longer used compiles its value and keeps nothing.
  switch (var.type) {
    case TYPE_BOOLEAN:
    case TYPE_INTEGER: parse_numeric(v); break;
    case TYPE_STRING: parse_string_value(); break;
    case TYPE_CHAR: parse_char_value(); break;
    default: report_msg(M_INTERNAL_CONFIG_TYPE); break;
  }
  if (var.storage == CS_INTEGER) {
    emit_op(OP_CFGSETINT);
    emit_byte(var.place);
  } else if (var.storage == CS_STRING) {
    // The type decides here, not the storage: a character kept in a string setting is still set
    // with the integer instruction.
    emit_op(var.type == TYPE_CHAR ? OP_CFGSETINT : OP_CFGSETSTR);
    emit_byte(var.place);
  }
  return TYPE_NONE;
}

}  // namespace

void register_config_variables() { set_config_name_table(NameTable{CONFIG_VARIABLE_COUNT, config_variable_name_at}); }

// Looks the name up without any message or internal-only filtering; the result is null when there
// is no such row.
const ConfigVariable* config_variable_named(std::string_view name) {
  const int row = builtin_lookup_row(BT_CONFIG, name);
  return row < 0 ? nullptr : &CONFIG_VARIABLES[row];
}

const ConfigVariable* find_config_variable() {
  const ConfigVariable* var = token_is_name() ? config_variable_named(token_text()) : nullptr;
  // Outside internal mode an internal-only variable is treated exactly like an unknown name.
  if (var != nullptr && var->internal_only && !internal_mode()) var = nullptr;
  if (var == nullptr) {
    report_msg(M_CONFIG_VARIABLE_EXPECTED);
    return nullptr;
  }
  if (var->note != nullptr) report_msg(M_NOT_USED_WIN32, token_text(), var->note);
  return var;
}

void compile_config_section() {
  if (internal_mode() && options().option_c) {
    set_config_mode(false);
  } else {
    set_config_mode(true);
    // Apart from the internal mode case above, the section must come before anything that has
    // generated code.
    if (code_size() != 0) report_msg(M_DECLARATIONS_BEFORE_CONFIG);
  }
  next_token();
  symbols.context = CTX_CONFIG;
  progress_dot();
  while (token.code != TK_ENDCONFIG) {
    if (token.code == TK_EOF) {
      report_msg(M_UNEXPECTED_EOF);
      return;
    }
    // Each branch has to consume tokens, or the loop would not reach the end of the section.
    if (token.code == TK_CONSTANT)
      declare_constants(false);
    else if (token.code == TK_HASH)
      handle_directive();
    else
      config_assignment();
  }
  next_token();
  end_scope(0);
}

std::int32_t compile_config_access(std::int32_t kind) {
  const ConfigVariable* var = find_config_variable();
  if (var == nullptr) {
    // The unknown name is skipped, but a ")" stays, because compile_builtin_call expects it after
    // this returns.
    if (token.code != TK_EOF && token.code != TK_RPAREN) next_token();
    return TYPE_NONE;
  }
  switch (kind) {
    case CC_QUERY: return config_query(*var);
    case CC_TOGGLE: return config_toggle(*var);
    case CC_SET: return config_set(*var);
    default: report_msg(M_INTERNAL_CONFIG_TYPE); return TYPE_NONE;
  }
}

std::int32_t compile_config_by_number(std::int32_t command_class) {
  ExprValue v;
  parse_numeric(v);
  // The variable's number is pushed first in all forms; the set forms then parse the new value,
  // which is not pushed, and issue their command. This lets v be reused for that value.
  emit_op(OP_PUSHINT);
  switch (command_class) {
    case CC_QUERY_INT: emit_command(CMD_QUERY_INT); return TYPE_INTEGER;
    case CC_QUERY_STR: emit_command(CMD_QUERY_STR); return TYPE_STRING;
    case CC_SET_INT:
      expect_comma();
      parse_numeric(v);
      emit_command(CMD_SET_INT);
      return TYPE_INTEGER;
    case CC_SET_STR:
      expect_comma();
      parse_string_value();
      emit_command(CMD_SET_STR);
      return TYPE_STRING;
    case CC_TOGGLE_INT: emit_command(CMD_TOGGLE_INT); return TYPE_INTEGER;
    default: report_msg(M_INTERNAL_CONFIG_TYPE); return TYPE_NONE;
  }
}

// Turns a variable's name into its place as an integer constant. The number is both recorded in v,
// for constant evaluation, and emitted as a literal load. The keyword only selects which storage
// is demanded; after an unknown name the index is 0.
void compile_config_operand(int keyword, ExprValue& v) {
  next_token();
  expect_lparen();
  const ConfigVariable* var = find_config_variable();
  std::int32_t index = 0;
  if (var != nullptr) {
    if (keyword == TK_CFGSTR && var->storage != CS_STRING) report_msg(M_INTERNAL_CONFIG_STRING);
    if (keyword == TK_CFGINT && var->storage != CS_INTEGER) report_msg(M_INTERNAL_CONFIG_TYPE);
    index = var->place;
  }
  v.type = TYPE_INTEGER;
  v.is_const = 1;
  v.length = 4;
  v.value = index;
  if (token.code != TK_EOF && token.code != TK_RPAREN) next_token();
  expect_rparen();
  emit_op(OP_LDLITINT);
  emit_word(index);
}
