/*
 * Compiles the bodies of key assignments and command maps into the code buffer and binds the
 * resulting actions to keys or built-in command codes. Key assignments reach whichever tree
 * keys.tree currently points to, so a key definition swaps in an empty tree while its assignments
 * are compiled. A command map emits its stubs first and its record last, because the record holds
 * their positions and actions.
 */
#include "parser/key_definitions.h"

#include <string>
#include <vector>

#include "codegen/code_buffer.h"
#include "codegen/fixups.h"
#include "driver/diagnostics.h"
#include "keys/key_tables.h"
#include "output/map_file.h"
#include "parser/calls.h"
#include "parser/expressions.h"
#include "parser/procedures.h"
#include "parser/statements.h"
#include "parser/strings.h"
#include "source/lexer.h"
#include "source/preprocessor.h"
#include "symbols/builtin_tables.h"
#include "symbols/builtins.h"
#include "symbols/symbols.h"
#include "symbols/word_lists.h"

namespace {

std::string_view current_text() { return {token.text, static_cast<std::size_t>(token.length)}; }

// The options of a command map, in the order of its record's words.
enum CmdMapOption : std::uint8_t {
  CMO_DEFAULT,
  CMO_PROLOGUE,
  CMO_EPILOGUE,
  CMO_STARTUP,
  CMO_CLEANUP,
  CMO_FLAGS,
  CMO_KEYDEF,
  CMO_COUNT,
};
constexpr WordEntry CMDMAP_OPTIONS[] = {
    {"default", CMO_DEFAULT}, {"prologue", CMO_PROLOGUE}, {"epilogue", CMO_EPILOGUE}, {"startup", CMO_STARTUP},
    {"cleanup", CMO_CLEANUP}, {"flags", CMO_FLAGS},       {"keydef", CMO_KEYDEF},
};
constexpr WordList CMDMAP_OPTION_WORDS{CMDMAP_OPTIONS};

// A count word and one word for each of the seven options: 2 + 2 * 7 = 16 bytes.
constexpr std::int32_t CMDMAP_HEAD = 2 + 2 * CMO_COUNT;
constexpr std::int32_t CMDMAP_FLAGS = SF_STORED | SF_PLACED | SF_ASSIGNED;
// Stands in the record word of an option that was not given.
constexpr std::int32_t NO_STUB = 0xFFFF;
// The record keeps each command code in a single byte, so codes must stay below this.
constexpr std::int32_t COMMAND_MAP_CODE_LIMIT = 256;

// HelpLine keys take one string expression as their body: the text shown.
void compile_help_line_body() {
  ExprValue v;
  parse_string(v);
  release_text(v);
}

// keydef = name: a word that receives the key definition's table offset.
void keydef_option() {
  Symbol* keydef = expect_symbol_kind("KeyDef", SK_KEYDEF);
  if (keydef == nullptr) {
    // The zero word keeps the option's position pointing at a word of its own even when the name
    // was not a key definition.
    emit_word(0);
  } else {
    // The symbol and the emitted word both take the value reference_add returns, so the next
    // reference continues from this one.
    keydef->addr = reference_add(keydef->addr);
    emit_word(keydef->addr);
  }
  if (token.code != TK_EOF) next_token();
}

// One command-map option; returns the value for its record word.
std::int32_t cmdmap_option(CmdMapOption option) {
  if (option == CMO_FLAGS) return parse_constant();
  // Taken before anything is emitted: except for `flags`, the record word holds the position of
  // the stub or of the key definition's word.
  std::int32_t at = code_size();
  if (option == CMO_KEYDEF) {
    keydef_option();
  } else {
    compile_call_by_name();
    emit_op(OP_RET);
  }
  return at;
}

// "[" command "]": the code of a built-in command that fits one byte.
std::int32_t cmdmap_entry_command() {
  expect_lbracket();
  const BuiltinRow* row = token.code == TK_IDENT ? find_builtin() : nullptr;
  // An unknown command is reported and entered as code 0, so the body that follows is still parsed
  // in its place.
  std::int32_t code = 0;
  if (row == nullptr || row->code < 0 || row->code >= COMMAND_MAP_CODE_LIMIT)
    report_msg(M_UNKNOWN_COMMAND, current_text());
  else
    code = row->code;
  if (token.code != TK_EOF) next_token();
  expect_rbracket();
  return code;
}

void put16(std::vector<std::uint8_t>& record, std::size_t at, std::int32_t v) {
  record[at] = static_cast<std::uint8_t>(v & 0xFF);
  record[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}

}  // namespace

// key-assignment: key [key] (string-expression | statements)
void compile_key_assignment() {
  SourcePos at = token_pos();
  symbols.context = CTX_KEYDEF;
  symbols.key_assignment_compiled = true;
  body_begin(0);
  KeySequence sequence;
  bool valid = parse_key_sequence(sequence);
  // HelpLine as the first key drops a second one; as the second key it keeps the first. Either way
  // the body is a string expression, not statements.
  bool help_line = sequence.count >= 1 && is_help_line_key(sequence.keys[0]);
  if (help_line)
    sequence.count = 1;
  else
    help_line = sequence.count == 2 && is_help_line_key(sequence.keys[1]);
  if (help_line)
    compile_help_line_body();
  else
    compile_statements();
  body_end(TYPE_INTEGER, "");
  KeyBody body{procedures.body_start, procedures.body_size};
  // The body is compiled even when the key sequence was bad, so that its tokens are consumed and
  // its errors reported; the code is then discarded.
  if (valid)
    add_key_assignment(at.column, at.line, at.file, sequence, body);
  else
    discard_key_body(body);
  // The code a key assignment leaves in the image counts towards the key
  // definitions.
  map_add_total(MAP_KEYDEF, body.size);
}

// keydef name {key-assignment} end [name]
void compile_keydef() {
  progress_dot();
  expect_keyword(TK_KEYDEF);
  std::string name(current_text());
  symbols.context = CTX_KEYDEF;
  Symbol* sym = declare_definition(TYPE_NONE, SK_KEYDEF);
  // The enclosing tree is set aside and restored once the loop ends, so later assignments go where
  // they went before this definition.
  KeyNode* saved = keys.tree;
  keys.tree = nullptr;
  for (;;) {
    if (token.code == TK_KEY_LITERAL)
      compile_key_assignment();
    else if (token.code == TK_HASH)
      handle_directive();
    else
      break;
  }
  sym->key_tree = keys.tree;
  keys.tree = saved;
  sym->flags |= SF_ASSIGNED;
  expect_end(name);
}

// cmdmap name {option "=" value} {"[" command "]" statements} end [name]
void compile_cmdmap() {
  std::int32_t first = code_size();
  std::int32_t words[CMO_COUNT];
  // `flags` is a plain number, so its default is 0 and not NO_STUB.
  for (std::int32_t& w : words) w = NO_STUB;
  words[CMO_FLAGS] = 0;
  symbols.context = CTX_CMDMAP;
  expect_keyword(TK_CMDMAP);
  std::string name(current_text());
  Symbol* sym = declare_definition(TYPE_NONE, SK_CMDMAP);

  while (token.code != TK_END && token.code != TK_LBRACKET && token.code != TK_EOF) {
    auto option = static_cast<CmdMapOption>(expect_word(CMDMAP_OPTION_WORDS));
    expect_assign();
    // When an option is repeated, the later value replaces the earlier one in the record.
    words[option] = cmdmap_option(option);
  }

  std::vector<std::uint8_t> commands;
  std::vector<std::int32_t> actions;
  while (token.code != TK_END && token.code != TK_EOF) {
    std::int32_t command = cmdmap_entry_command();
    body_begin(0);
    compile_statements();
    body_end(TYPE_INTEGER, "");
    KeyBody body{procedures.body_start, procedures.body_size};
    std::int32_t action = key_action(body);
    // A body this far into the image has no 16-bit action.
    if (action > 0xFFFF) report_macro_too_long();
    commands.push_back(static_cast<std::uint8_t>(command));
    actions.push_back(action);
  }

  // The map's address is that of its record, behind the code of all its stubs.
  std::int32_t address = code_size();
  std::size_t n = commands.size();
  // After the head come n command bytes, then n action words. With two entries the commands lie at
  // 16 and 17, the actions at 18 and 20, and the record is 22 bytes long.
  std::vector<std::uint8_t> record(static_cast<std::size_t>(CMDMAP_HEAD) + 3 * n);
  put16(record, 0, static_cast<std::int32_t>(n));
  for (int i = 0; i < CMO_COUNT; ++i) put16(record, 2 + 2 * static_cast<std::size_t>(i), words[i]);
  for (std::size_t i = 0; i < n; ++i) {
    record[static_cast<std::size_t>(CMDMAP_HEAD) + i] = commands[i];
    put16(record, static_cast<std::size_t>(CMDMAP_HEAD) + n + 2 * i, actions[i]);
  }
  if (record.size() > static_cast<std::size_t>(CODE_CAPACITY - address)) report_macro_too_long();
  emit_bytes(static_cast<std::int32_t>(record.size()), record.data());
  sym->flags |= CMDMAP_FLAGS;
  // References made inside the map's own stubs wait for the record.
  if (sym->addr < -1) fixup_resolve(address, sym->addr, FT_GLOBAL);
  sym->addr = address;
  expect_end(name);
  // The size counts from `first`, so it includes the stubs as well as the record.
  map_line(0, code_size() - first, name, MAP_CMDMAP);
}
