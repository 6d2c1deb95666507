// Procedure headers and bodies, forward/public/protected declarations and
// the external procedures of `binary` and `dll` blocks.
#include "parser/procedures.h"

#include <cstring>
#include <limits>
#include <vector>

#include "codegen/code_buffer.h"
#include "codegen/fixups.h"
#include "driver/diagnostics.h"
#include "driver/files.h"
#include "driver/options.h"
#include "driver/scoped_value.h"
#include "output/debug_info.h"
#include "output/map_file.h"
#include "parser/declarations.h"
#include "parser/expressions.h"
#include "parser/statements.h"
#include "parser/strings.h"
#include "platform/system.h"
#include "source/lexer.h"
#include "symbols/symbols.h"
#include "symbols/word_lists.h"

// Compiles a procedure from its header to its closing RET, and turns declarations without a body
// into symbols only. proc_or_typed_proc picks the result type and calls compile_proc, which runs
// parse_params, body_begin, the statements and body_end in that order; they pass positions on
// through the shared procedures record. Forward and external declarations take the same path but
// skip the statements, and their callers then cut the emitted bytes off again with code_rewind.
// The mode flags in symbols and procedures decide which path is taken, so each must be back to
// false when its declaration or block ends.
ProcedureState procedures;

void reset_procedures() { procedures = {}; }

void procedure_debug_line() { debug_line(code_size()); }

namespace {

// Frame offset of the last parameter. parse_params counts upwards from here and subtracts it again
// to get the parameter size in bytes.
constexpr std::int32_t FIRST_PARAM_OFFSET = 12;
// An external procedure gets no body here, so compile_proc does not mark it placed and assigned;
// its declaration sets these flags at once.
constexpr std::int32_t EXTERNAL_FLAGS = SF_EXTERNAL | SF_ASSIGNED | SF_PLACED | SF_USED;
// First byte of a dll block. The angle bracket bit is added to it, so a library written "<abc>"
// gives 0x80 | 0x40 = 0xC0; DLL_CDECL stands in the entry records instead.
constexpr std::uint8_t DLL_HEADER = 0x80;
constexpr std::uint8_t DLL_ANGLE_BRACKETS = 0x40;
constexpr std::uint8_t DLL_CDECL = 0x20;

// The modifier after ":"; unknown words count as `byte`, and the two
// reference forms the editor cannot take become `strptr`.
std::int32_t parse_modifier() {
  std::int32_t mode = 2;
  // Only an identifier is looked up. Anything else is reported like an unknown word, and the token
  // is still consumed below so that parsing moves on.
  int found = token.code == TK_IDENT ? word_index(MODIFIER_WORDS) : -1;
  if (found < 0) {
    report_msg(M_UNDEFINED_SYMBOL, token.text);
  } else {
    mode = MODIFIER_WORDS[static_cast<std::size_t>(found)].value;
    if (mode == 12 || mode == 13) {
      report_msg(M_INCOMPATIBLE_MODIFIER, token.text);
      mode = 11;
    }
  }
  if (token.code != TK_EOF) next_token();
  return mode;
}

// One parameter as declared. Type and mode become a pair in the symbol's params list, while kind
// goes to the parameter's own symbol.
struct ParamDecl {
  std::int32_t type = 0;
  std::int32_t mode = 0;
  std::int32_t kind = SK_VARIABLE;
};

// The type word of one parameter (with `var` in front for a reference);
// the token after it is current afterwards.
ParamDecl parse_param_type() {
  // The same type word gets a different passing mode in a binary or dll block; a modifier after
  // the parameter's name can still replace it.
  bool ext = procedures.external_mode;
  ParamDecl p;
  if (token.code == TK_VAR) {
    next_token();
    if (token.code == TK_INTEGER)
      p = {TYPE_VAR_INTEGER, ext ? 4 : 14, SK_VARIABLE};
    else if (token.code == TK_STRING)
      p = {TYPE_VAR_STRING, ext ? 12 : 16, SK_VARIABLE};
    else
      report_msg(M_INVALID_PARAMETER_TYPE);
  } else if (token.code == TK_INTEGER) {
    p = {TYPE_INTEGER, ext ? 4 : 7, SK_VARIABLE};
  } else if (token.code == TK_STRING) {
    p = {TYPE_STRING_PARAM, ext ? 4 : 15, SK_VARIABLE};
  } else if (internal_mode() && token.code == TK_CMDMAP) {
    p = {TYPE_CMDMAP_PARAM, 7, SK_CMDMAP};
  } else if (internal_mode() && token.code == TK_DATADEF) {
    p = {TYPE_DATADEF_PARAM, 7, SK_DATADEF};
  } else if (internal_mode() && token.code == TK_HELPDEF) {
    p = {TYPE_HELPDEF_PARAM, 7, SK_HELPDEF};
  } else if (internal_mode() && token.code == TK_KEYDEF) {
    p = {TYPE_KEYDEF_PARAM, 7, SK_KEYDEF};
  } else {
    // The default ParamDecl is returned after the error. parse_params still declares and counts
    // the parameter, so the ones after it are read normally.
    report_msg(M_INVALID_PARAMETER_TYPE);
  }
  if (token.code != TK_EOF) next_token();
  return p;
}

// Compares two lists laid out as count, 0, then type and mode pairs. An empty list equals one with
// count 0, and parameter names play no part.
bool same_params(const std::vector<std::int32_t>& a, const std::vector<std::int32_t>& b) {
  std::int32_t count_a = a.empty() ? 0 : a[0];
  std::int32_t count_b = b.empty() ? 0 : b[0];
  if (count_a != count_b) return false;
  // Starts at 2 to pass over the count and the word after it. With two parameters the indices 2 to
  // 5 are compared.
  for (std::size_t i = 2; i < a.size() && i < b.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// Takes out an ENTER whose frame size stayed 0; everything behind it moves
// down by three bytes, with the references and line records there.
void remove_enter(std::int32_t at) {
  // Does nothing unless a whole ENTER stands at this position, so bytes of another instruction are
  // not cut out.
  if (at < 0 || at + 3 > code_size() || code_byte_at(at) != OP_ENTER) return;
  code_remove(at, 3);
}

// `public` and `protected`: the procedure is listed among the publics and
// counts as used.
void compile_public_procedure(bool is_protected) {
  // Taken before the keyword is consumed, so the complaint about parameters points at the start of
  // the declaration and not behind the finished procedure.
  SourcePos at = token_pos();
  const ScopedValue public_mode(symbols.public_mode, true);
  next_token();
  Symbol* sym = proc_or_typed_proc();
  if (!internal_mode() && !sym->params.empty() && sym->params[0] > 0) report_msg_at(at, M_PUBLIC_PARAMETERS);
  sym->flags |= SF_USED;
  if (is_protected) sym->flags |= SF_PROTECTED;
}

// Reads as many bytes of the named file as fit into the image at its end.
void read_binary_file(const std::string& name) {
  int slot = open_file('r', name);
  if (slot < 0) return;
  // The free space is the limit for the read, so emit_bytes is not handed more than the image can
  // take.
  const std::size_t room = static_cast<std::size_t>(code_room());
  std::vector<std::uint8_t> bytes(room);
  const std::size_t got = read_slot(room, bytes.data(), slot);
  emit_bytes(static_cast<std::int32_t>(got), bytes.data());
  peephole_barrier();
  // A full buffer can mean an exact fit or a file that goes on. One more byte is requested to tell
  // them apart: with room for 100 bytes, a file of 100 passes and one of 101 is reported.
  if (got == room) {
    char extra = 0;
    if (read_slot(1, &extra, slot) != 0) report_macro_too_long();
  }
  close_slot(slot);
}

// An external procedure's header; its code is thrown away. Among inline
// bytes an `integer` or `string` without `proc` declares global variables;
// behind a file's bytes, which are cut back afterwards, only procedures may
// stand.
Symbol* external_header(std::int32_t block_start, bool allow_variables) {
  // Remembered before the header is compiled, because compile_proc emits PARAMS, ENTER and RET
  // even for a header alone.
  std::int32_t pos = code_size();
  Symbol* sym = nullptr;
  if (allow_variables && token.code == TK_INTEGER) {
    sym = declare_integers(true);
  } else if (allow_variables && token.code == TK_STRING) {
    sym = declare_strings(true);
  } else {
    sym = proc_or_typed_proc();
  }
  // Variables leave here before the rewind, so whatever their declaration put into the image
  // stays. The caller gets nullptr and has no procedure to place.
  if (sym == nullptr || sym->kind != SK_PROC) return nullptr;
  code_rewind(pos);
  sym->ext_start = block_start;
  sym->flags |= EXTERNAL_FLAGS;
  return sym;
}

}  // namespace

// Consumes a leading result type and leaves `proc` itself to compile_proc. Any other token is
// reported and skipped, and a header is still attempted, so callers get a symbol back in the error
// case too.
Symbol* proc_or_typed_proc() {
  if (token.code == TK_INTEGER) {
    next_token();
    return compile_proc(TYPE_INTEGER);
  }
  if (token.code == TK_STRING) {
    next_token();
    return compile_proc(TYPE_STRING);
  }
  if (token.code != TK_PROC) {
    report_msg(M_DECLARATION_EXPECTED);
    if (token.code != TK_EOF) next_token();
  }
  return compile_proc(TYPE_NONE);
}

// proc ["pascal"] name "(" [params] ")" {local-declaration} statements end [name]
// (in an external block only the header, and "pascal" is allowed)
Symbol* compile_proc(std::int32_t result_type) {
  // Read once at the start. A header alone still runs through body_begin and body_end, but gets no
  // address, statements, map line or debug range here.
  bool header_only = symbols.forward_mode || procedures.external_mode;
  procedure_debug_line();
  expect_keyword(TK_PROC);
  // The flag is set for every procedure not marked "pascal"; compile_dll later reads it to fill
  // the entry's record.
  bool cdecl = true;
  if (procedures.external_mode && token.code == TK_IDENT &&
      (compare_names(token.text, "pascal") == 0 || compare_names(token.text, "_pascal") == 0)) {
    next_token();
    cdecl = false;
  }
  SourcePos name_at = token_pos();
  std::string name = token.text;
  bool existed = false;
  Symbol* sym = declare_definition(result_type, SK_PROC, existed);
  // A copy is needed, since parse_params clears the symbol's list before it reads the new header.
  std::vector<std::int32_t> old_params = existed ? sym->params : std::vector<std::int32_t>{};
  if (cdecl) sym->flags |= SF_CDECL;
  procedures.current = sym;
  procedures.result_type = result_type;
  sym->src_pos = token.source_index;
  sym->debug_index = debug_procedure_number();
  std::int32_t param_bytes = parse_params(*sym);
  body_begin(param_bytes);
  // A definition may follow its forward declaration if the parameter types and modes agree. An
  // external procedure may not reuse an existing name at all.
  if (existed && (procedures.external_mode || !same_params(old_params, sym->params)))
    report_redeclaration_at(name, name_at.column, name_at.line, name_at.file);
  if (!header_only) {
    // body_end tests this context, not header_only, to decide whether an `end` has to follow.
    symbols.context = CTX_PROC_BODY;
    ++procedures.procedure_count;
    sym->flags |= SF_PLACED | SF_ASSIGNED;
    // Set before the statements are compiled, so the procedure can call itself. The address is
    // that of the first byte, PARAMS included.
    sym->addr = procedures.body_start;
    progress_dot();
    temp_procedure_start();
    local_declarations();
    compile_statements();
  }
  procedure_debug_line();
  body_end(result_type, name);
  if (!header_only) {
    map_line(frame_size(), procedures.body_size, name, MAP_PROC);
    if (options().want_debug_info) {
      // The last byte of the body, inclusive: an address of 200 and a size of 17 give 216. It has
      // to wait for body_end, which may still shorten the code.
      sym->debug_end = sym->addr + procedures.body_size - 1;
      debug_next_procedure();
    }
  }
  os_yield();
  return sym;
}

// "(" [param-type name [":" modifier] {"," param-type name [":" modifier]}] ")"
std::int32_t parse_params(Symbol& sym) {
  expect_lparen();
  sym.params.clear();
  sym.size = 0;
  if (token.code == TK_RPAREN) {
    next_token();
    return 0;
  }
  std::vector<ParamDecl> param_decls;
  std::vector<Symbol*> params;
  // An external procedure has no body in which its parameters could be used, so they count as used
  // from the start.
  std::int32_t flags = SF_DEFINED | (procedures.external_mode ? SF_USED : 0);
  for (;;) {
    ParamDecl pd = parse_param_type();
    Symbol* p = declare_identifier(DECL_LOCAL);
    p->kind = pd.kind;
    p->type = pd.type;
    p->flags = flags;
    expect_identifier("variable");
    if (token.code == TK_COLON) {
      next_token();
      pd.mode = parse_modifier();
    }
    param_decls.push_back(pd);
    params.push_back(p);
    if (token.code != TK_COMMA) break;
    next_token();
    if (token.code == TK_RPAREN) {
      report_msg(M_SYNTAX_ERROR);
      break;
    }
  }
  // Layout that same_params relies on: the count, a 0, then type and mode for each parameter.
  sym.params.reserve(2 + 2 * param_decls.size());
  sym.params.push_back(static_cast<std::int32_t>(param_decls.size()));
  sym.params.push_back(0);
  for (const ParamDecl& pd : param_decls) {
    sym.params.push_back(pd.type);
    sym.params.push_back(pd.mode);
  }
  // From the last parameter backwards; a `var` string takes two slots, its
  // maximum length below the pointer.
  std::int32_t offset = FIRST_PARAM_OFFSET;
  // For (integer a, var string s, integer b), b gets 12, s gets 20 with its maximum length at 16,
  // and a gets 24. The offset ends at 28, so the size is 16. The reading side loads the length
  // from addr - 4, so both must change together.
  for (std::size_t i = params.size(); i-- > 0;) {
    if (param_decls[i].type == TYPE_VAR_STRING) {
      params[i]->addr = offset + 4;
      offset += 8;
    } else {
      params[i]->addr = offset;
      offset += 4;
    }
  }
  expect_rparen();
  sym.size = offset - FIRST_PARAM_OFFSET;
  return sym.size;
}

// Opens a body: records where it starts, resets the frame, local fixups and temporaries, and emits
// the entry code. body_end must follow, as it completes the ENTER left open here.
void body_begin(std::int32_t param_bytes) {
  procedures.start_line = token.line;
  procedures.start_column = token.column;
  procedures.body_start = code_size();
  procedures.body_size = 0;
  frame_begin();
  fixup_local_reset();
  temp_procedure_start();
  symbols.body_begun = true;
  if (param_bytes != 0) {
    emit_op(OP_PARAMS);
    emit_word(param_bytes);
  }
  // The frame size is known only after the body is compiled. ENTER gets a 0 for now, and its
  // position is kept so that body_end can patch or remove it.
  procedures.enter_pos = code_size();
  emit_op(OP_ENTER);
  emit_word(0);
}

// Closes what body_begin opened. The order matters: the final RET comes first, then the scope and
// local fixups are finished, then ENTER is settled, and only then is the size taken.
void body_end(std::int32_t result_type, std::string_view name) {
  if (symbols.context == CTX_PROC_BODY) {
    expect_end(name);
    // A final RET is not enough when a jump targets the position behind it, since that path would
    // reach the end without a value.
    if (result_type != TYPE_NONE && (last_op() != OP_RET || fixup_is_target(code_size()))) {
      report_msg(M_RETURN_VALUE_EXPECTED);
      if (result_type == TYPE_STRING) emit_string_literal(0, "");
    }
  }
  // Jumps to the end land on a final RET instead of a second one.
  if (last_op() == OP_RET)
    fixup_shift(-1, code_size() - 1, FT_LOCAL);
  else
    emit_op(OP_RET);
  end_scope(0);
  fixups_finish(FT_LOCAL, procedures.body_start);
  std::int32_t frame = frame_size();
  if (frame == 0)
    remove_enter(procedures.enter_pos);
  else if (procedures.enter_pos + 3 <= code_size())
    code_patch_word(procedures.enter_pos + 1, frame);
  // Measured after ENTER is settled. A body from 200 to 220 whose ENTER is taken out ends at 217
  // and has size 17.
  procedures.body_size = code_size() - procedures.body_start;
}

// The name after `end` is optional and is taken only from the same line and file, so an identifier
// that starts the next line is left for the following declaration.
void expect_end(std::string_view name) {
  int line = token.line;
  int file = token.file_number;
  expect_keyword(TK_END);
  if (token.code != TK_IDENT || token.line != line || token.file_number != file) return;
  if (compare_names(token.text, name) != 0) report_msg(M_IDENTIFIER_EXPECTED, name);
  next_token();
}

// forward (proc-header | integer proc-header | string proc-header | menu name | menubar name
//          | keydef name | datadef name | ...)
void compile_forward() {
  // Whatever a header emits is cut back to this position at the end, so a forward declaration
  // leaves only its symbol.
  std::int32_t pos = code_size();
  symbols.forward_mode = true;
  next_token();
  switch (token.code) {
    case TK_MENU:
    case TK_MENUBAR:
      next_token();
      declare_definition(TYPE_INTEGER, SK_MENU);
      // The parentheses of the definition are taken here too.
      if (token.code == TK_LPAREN) {
        next_token();
        expect_rparen();
      }
      break;
    case TK_PROC:
    case TK_INTEGER:
    case TK_STRING: proc_or_typed_proc(); break;
    case TK_KEYDEF:
      next_token();
      declare_definition(TYPE_NONE, SK_KEYDEF);
      break;
    case TK_DATADEF:
      next_token();
      declare_definition(TYPE_NONE, SK_DATADEF);
      break;
    case TK_HELPDEF:
      next_token();
      declare_definition(TYPE_NONE, SK_HELPDEF);
      break;
    case TK_PUBLIC:
      // When binding_source is set, `public` is not accepted here and ends in the error below.
      if (!options().binding_source) {
        symbols.public_mode = true;
        next_token();
        proc_or_typed_proc();
        symbols.public_mode = false;
        break;
      }
      [[fallthrough]];
    default: report_msg(M_PROC_MENU_KEYDEF); break;
  }
  code_rewind(pos);
  symbols.forward_mode = false;
}

void compile_public() { compile_public_procedure(false); }
void compile_protected() { compile_public_procedure(true); }

// Returns 1 with the name in out, or 0 with out untouched. On success the literal or the "]" is
// still the current token, so the caller has to advance. In brackets the name gets a prefix
// derived from the source file's name.
int read_file_name(bool required, std::string& out) {
  std::string prefix;
  bool bracketed = token.code == TK_LBRACKET;
  if (bracketed) {
    path_prefix(prefix, options().source_name);
    next_token();
  }
  if (token.code != TK_STRING_LITERAL) {
    if (required || bracketed) report_msg(M_FILENAME_EXPECTED);
    return 0;
  }
  out = prefix + std::string(token.text, static_cast<std::size_t>(token.length));
  if (bracketed) {
    next_token();
    if (token.code != TK_RBRACKET) report_msg(M_EXPECTED, "']'");
  }
  return 1;
}

namespace {

// The offset after ":" places an external procedure inside its block; an
// address beyond the 32-bit field is refused, never wrapped.
void place_in_block(Symbol* sym, std::int32_t block_start) {
  const SourcePos at = token_pos();
  // Added in 64 bits so the range test sees the true sum: 16 + 2147483647 is 2147483663, which is
  // refused and leaves the symbol's address as it was.
  const std::int64_t addr = std::int64_t{block_start} + parse_constant();
  if (addr < std::numeric_limits<std::int32_t>::min() || addr > std::numeric_limits<std::int32_t>::max())
    report_msg_at(at.column, at.line, at.file, M_CONSTANT_OUT_OF_RANGE);
  else if (sym != nullptr)
    sym->addr = static_cast<std::int32_t>(addr);
}

}  // namespace

// binary file-name {proc-header | integer name | string name} end
void compile_binary() {
  report_msg(M_NOT_SUPPORTED_WIN32, "Binary", "");
  next_token();
  procedures.external_mode = true;
  debug_set_external_mode(true);
  while (code_size() % 16 != 0 && code_size() < code_capacity()) emit_byte(0x90);
  // Taken after the padding; offsets behind ":" and the block's size in the map count from here.
  std::int32_t block_start = code_size();
  std::string file_name;
  if (read_file_name(false, file_name)) {
    next_token();
    read_binary_file(file_name);
    // Marks the end of the file's bytes. The headers that follow add nothing lasting, so the block
    // in the map is as long as what was read.
    std::int32_t block_end = code_size();
    while (token.code != TK_END && token.code != TK_EOF) {
      Symbol* sym = external_header(block_start, false);
      expect_token("':'", TK_COLON);
      place_in_block(sym, block_start);
    }
    expect_keyword(TK_END);
    code_rewind(block_end);
  } else {
    while (token.code != TK_END && token.code != TK_EOF) {
      if (token.code == TK_NUMBER) {
        emit_byte(token.value);
        next_token();
        continue;
      }
      if (token.code != TK_PROC && token.code != TK_INTEGER && token.code != TK_STRING) {
        report_syntax_error();
        // The token must be skipped, or the loop would meet it again without end.
        if (token.code != TK_EOF) next_token();
        continue;
      }
      Symbol* sym = external_header(block_start, true);
      if (sym == nullptr) continue;
      if (token.code == TK_COLON) {
        next_token();
        place_in_block(sym, block_start);
      } else {
        // Without an offset the procedure starts at the next inline byte. In a block starting at
        // 32, a header after three bytes gets address 35, the same as writing ": 3".
        sym->addr = code_size();
      }
    }
    expect_keyword(TK_END);
  }
  procedures.external_mode = false;
  debug_set_external_mode(false);
  map_line(0, code_size() - block_start, file_name, MAP_BINARY);
}

// dll library-name {proc-header [":" entry-name]} end
void compile_dll() {
  procedures.external_mode = true;
  debug_set_external_mode(true);
  next_token();
  std::string library;
  const_string_into(library);
  std::uint8_t header = DLL_HEADER;
  if (!library.empty() && library.front() == '<') {
    library.erase(0, 1);
    if (!library.empty() && library.back() == '>') library.pop_back();
    header |= DLL_ANGLE_BRACKETS;
  }
  // The block is this 5-byte header, one 5-byte record per procedure, then the library name and
  // the entry names, each ended by a 0. With the header at 100 and two procedures, the records
  // stand at 105 and 110 and the names start at 115.
  std::int32_t header_pos = code_size();
  emit_byte(header);
  emit_dword(0);
  struct Entry {
    Symbol* sym;
    std::int32_t record;
    std::string name;
  };
  std::vector<Entry> entries;
  while (token.code != TK_END && token.code != TK_EOF) {
    std::int32_t pos = code_size();
    Symbol* sym = proc_or_typed_proc();
    code_rewind(pos);
    // The procedure's own name is the entry name unless a string after ":" replaces it.
    std::string entry_name = sym->name;
    if (token.code == TK_COLON) {
      next_token();
      const_string_into(entry_name);
    }
    sym->flags |= EXTERNAL_FLAGS;
    // Calls refer to the record, not to code. Its flag byte and name position are filled in once
    // all procedures are read.
    sym->addr = code_size();
    entries.push_back({sym, code_size(), entry_name});
    emit_byte(0);
    emit_dword(0);
  }
  expect_keyword(TK_END);
  // An empty block keeps its header with a name position of 0 and stores no library name.
  if (!entries.empty()) {
    code_patch_dword(header_pos + 1, code_size());
    emit_bytes(static_cast<std::int32_t>(library.size()), library.data());
    emit_byte(0);
    for (const Entry& e : entries) {
      // Continuing the example at 1165's layout, a library "abc" fills 115 to 118, so the first
      // entry name starts at 119 and that number goes into the dword at 106.
      code_patch_dword(e.record + 1, code_size());
      if ((e.sym->flags & SF_CDECL) != 0) code_patch_byte(e.record, DLL_CDECL);
      emit_bytes(static_cast<std::int32_t>(e.name.size()), e.name.data());
      emit_byte(0);
    }
  }
  procedures.external_mode = false;
  debug_set_external_mode(false);
}
