// Data declarations and variable references.
#include "parser/declarations.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "codegen/code_buffer.h"
#include "driver/diagnostics.h"
#include "driver/options.h"
#include "driver/scoped_value.h"
#include "output/debug_info.h"
#include "output/map_file.h"
#include "parser/assignment.h"
#include "parser/expressions.h"
#include "parser/procedures.h"
#include "parser/strings.h"
#include "source/lexer.h"
#include "source/preprocessor.h"
#include "symbols/symbols.h"

// Parses data declarations and gives each variable its storage at once, while the declaration is
// being read. A global takes the current image position as its address and has its bytes emitted
// there, so an initial value is either patched into zeros already laid down or written straight
// after a rewind. A local takes a negative frame offset from the size that reserve_local returns,
// and its initial value is compiled as an ordinary assignment. Constants take no storage, since
// their value lives in the symbol. The reference functions at the end look up the current token
// for statements and share the symbol tables that the declarations fill.
DeclarationState declarations;

void reset_declarations() { declarations = {}; }

namespace {

constexpr std::int32_t LOCAL_DATA_LIMIT = 32767;
constexpr std::int32_t STRING_LENGTH_LIMIT = 255;
// The order fixes the layout: entry i lies 4 * i bytes into the register, so flags is at 0, ax at
// 4 and ds at 36. The literal 40 in declare_register is these ten entries times 4 and must change
// with them.
constexpr std::array<std::string_view, 10> REGISTER_MEMBERS = {"flags", "ax", "bx", "cx", "dx",
                                                               "si",    "di", "bp", "es", "ds"};

bool declaring_globals() { return symbols.context == CTX_TOP_LEVEL; }

// With -v every variable is counted for the debugger, under the procedure
// that declares it (0 for globals).
void count_for_debugger(Symbol& sym) {
  if (!options().want_debug_info) return;
  sym.debug_index = sym.is_global != 0 ? 0 : debug_procedure_number();
  debug_count_variable();
}

// The image bytes of global declarations, for the map's "Variable:" total.
void count_variable_bytes(std::int32_t bytes) {
  declarations.variable_bytes += bytes;
  map_add_total(MAP_VARIABLE, bytes);
}

// n zero bytes at the image position, where a global's storage begins.
void emit_zeros(std::int64_t n) {
  // A request larger than the whole image is refused before a byte is written, so a huge array
  // count does not first fill the image in 64-byte chunks.
  if (n > code_capacity()) {
    report_macro_too_long();
    return;
  }
  static constexpr std::array<std::uint8_t, 64> ZEROS{};
  while (n > 0) {
    const auto chunk = static_cast<std::int32_t>(std::min<std::int64_t>(n, ZEROS.size()));
    const std::int32_t before = code_size();
    emit_bytes(chunk, ZEROS.data());
    if (code_size() == before) return;  // reported: the image is full
    n -= chunk;
  }
}

// "[" [element] {"," [element]} "]": the initial elements of a global array.
void array_initialiser(Symbol& sym) {
  // Each comma moves to the next element and stores 0 there, and a value that follows overwrites
  // it. Thus [5,,7] stores 5, 0 and 7, and an open array gets a count of 3. An empty pair of
  // brackets still counts as one element, the one integer_shape provided for.
  expect_lbracket();
  const bool open = sym.count < 0;
  std::int32_t index = 0;
  bool warned = false;
  auto store = [&](std::int32_t value) {
    if (!open && index >= sym.count) {
      // Only the first element past the declared count is reported; it and the later ones are
      // parsed but not stored.
      if (index == sym.count && !warned) report_msg(M_TOO_MANY_ELEMENTS);
      warned = true;
      return;
    }
    // An open array grows the image as elements arrive: element 2 needs the storage to reach addr
    // + 12. In an array of declared size the bytes are already there and nothing is added.
    const std::int64_t end = sym.addr + 4 * (static_cast<std::int64_t>(index) + 1);
    if (end > code_size()) emit_zeros(end - code_size());
    code_patch_dword(sym.addr + 4 * index, value);
  };
  while (token.code != TK_RBRACKET && token.code != TK_EOF) {
    if (token.code == TK_COMMA) {
      next_token();
      ++index;
      store(0);
    } else {
      const SourcePos at = token_pos();
      const std::int32_t value = parse_constant();
      // A token that starts no element is left for the closing bracket to
      // report; the loop must not stay on it.
      if (at.column == token.column && at.line == token.line && at.file == token.file_number) break;
      store(value);
    }
  }
  expect_rbracket();
  if (open) sym.count = index + 1;
}

// The internal declarator: name ["[" [count] "]"]; returns the storage bytes.
std::int64_t integer_shape(Symbol& sym, bool global) {
  if (token.code != TK_LBRACKET) return 4;
  sym.type = TYPE_INTEGER_ARRAY;
  sym.size = 4;
  next_token();
  if (global && token.code == TK_RBRACKET) {
    // A count of -1 marks an array whose size comes from its initialiser. It must not outlive the
    // declarator, and array_initialiser replaces it with the number of elements.
    sym.count = -1;
  } else {
    sym.count = parse_constant();
    if (sym.count <= 0) report_msg(M_SYNTAX_ERROR);
  }
  expect_rbracket();
  // An open array starts with room for one element; a declared count of 3 gives 12 bytes. The
  // product is 64-bit because a large count would overflow 32 bits.
  return sym.count < 0 ? 4 : 4 * static_cast<std::int64_t>(sym.count);
}

// One integer declarator with its storage and initial value.
Symbol* integer_declarator() {
  const bool global = declaring_globals();
  const std::int32_t image_before = code_size();
  Symbol* sym = declare_identifier(global ? DECL_GLOBAL : DECL_LOCAL);
  sym->kind = SK_VARIABLE;
  sym->type = TYPE_INTEGER;
  sym->flags = 0;
  sym->size = internal_mode() ? 4 : 0;  // the internal declarator's element size
  sym->count = 0;
  std::int64_t bytes = 4;
  if (internal_mode()) {
    // In internal mode the name has to be passed here, before the storage is laid out, because the
    // brackets after it decide how many bytes are needed.
    expect_identifier("variable or constant");
    bytes = integer_shape(*sym, global);
  }
  if (global) {
    sym->addr = code_size();
    emit_zeros(bytes);
  } else {
    // The size is clamped to one above the limit before it is narrowed to 32 bits. A count of
    // 1,000,000,000 asks for 4,000,000,000 bytes, which would not fit, whereas 32768 does and
    // still makes reserve_local report it.
    sym->addr = -reserve_local(bytes > LOCAL_DATA_LIMIT ? LOCAL_DATA_LIMIT + 1 : static_cast<std::int32_t>(bytes));
  }
  if (!internal_mode()) expect_identifier("variable or constant");
  count_for_debugger(*sym);
  // An open array comes this way even without "=", as it has no size until an initialiser is read.
  if (token.code == TK_ASSIGN || sym->count < 0) {
    if (!global) {
      compile_assignment(false, sym);
      // Giving the variable its first value does not count as using it, so any mark the assignment
      // left is taken off.
      sym->flags &= ~SF_USED;
    } else {
      expect_assign();
      if (is_array_type(sym->type)) {
        array_initialiser(*sym);
      } else {
        const std::int32_t value = parse_constant();
        // parse_constant rewinds the image to where it began, just behind the storage, so the
        // zeros emitted above are intact and the value replaces them.
        code_patch_dword(sym->addr, value);
      }
    }
    sym->flags |= SF_DEFINED;
  } else if (global) {
    sym->flags |= SF_DEFINED;  // its zero counts as a value
  }
  if (procedures.external_mode) sym->flags |= SF_USED;
  // Measured from the image size at the start, so elements that an open array added during its
  // initialiser are included.
  if (global) count_variable_bytes(code_size() - image_before);
  return sym;
}

// The initial text of a global string, cut to its declared length.
std::int32_t global_string_text(std::string& text, std::int32_t declared) {
  const_string_into(text);
  const std::int32_t limit = declared < 0 ? STRING_LENGTH_LIMIT : declared;
  if (static_cast<std::int64_t>(text.size()) > limit) {
    report_msg(M_STRING_TRUNCATED);
    text.resize(static_cast<std::size_t>(limit));
  }
  return declared < 0 ? static_cast<std::int32_t>(text.size()) : declared;
}

// One string declarator: name "[" [length] "]" ["=" value].
Symbol* string_declarator() {
  const bool global = declaring_globals();
  Symbol* sym = declare_identifier(global ? DECL_GLOBAL : DECL_LOCAL);
  sym->kind = SK_VARIABLE;
  sym->type = TYPE_STRING;
  sym->flags = 0;
  count_for_debugger(*sym);
  expect_identifier("variable");
  expect_lbracket();
  if (!global) {
    if (token.code == TK_RBRACKET) report_msg(M_LOCAL_STRING_LENGTH);
    const std::int32_t length = parse_string_length();
    // The two extra bytes hold the length word in front of the characters, the same layout that
    // globals get below.
    sym->addr = -reserve_local(length + 2);
    sym->size = length;
    expect_rbracket();
    if (token.code == TK_ASSIGN) {
      compile_assignment(false, sym);
      sym->flags &= ~SF_USED;
    } else {
      // Frame memory holds no valid length word on entry, so a string without an initial value is
      // set up at run time, at the frame offset that follows the instruction.
      emit_op(OP_INITSTR);
      emit_word(sym->addr);
    }
    return sym;
  }
  const std::int32_t address = code_size();
  sym->addr = address;
  // Here -1 means that no length was given and the initial text must supply it.
  std::int32_t length = token.code == TK_RBRACKET ? -1 : parse_string_length();
  expect_rbracket();
  sym->flags = procedures.external_mode ? (SF_DEFINED | SF_USED) : SF_DEFINED;
  std::string text;
  if (token.code == TK_ASSIGN) {
    next_token();
    length = global_string_text(text, length);
  } else if (length < 0) {
    report_msg(M_CONSTANT_EXPECTED);
    length = 0;
  }
  // Parsing the text may have emitted bytes at this position. They are dropped so that the length
  // word lands exactly at the symbol's address. A length of 5 with "abc" then gives the word 3,
  // three characters and two zeros.
  code_rewind(address);
  emit_word(static_cast<std::int32_t>(text.size()));
  emit_bytes(static_cast<std::int32_t>(text.size()), text.data());
  emit_zeros(length - static_cast<std::int64_t>(text.size()));
  sym->size = length;
  count_variable_bytes(code_size() - address);
  return sym;
}

}  // namespace

// integer name ["=" value] {"," ...}  |  integer proc ...
Symbol* declare_integers(bool top_level) {
  next_token();
  if (top_level && token.code == TK_PROC) return compile_proc(TYPE_INTEGER);
  for (;;) {
    Symbol* sym = integer_declarator();
    if (token.code != TK_COMMA) return sym;
    next_token();
  }
}

// string name "[" [length] "]" ["=" value] {"," ...}  |  string proc ...
Symbol* declare_strings(bool top_level) {
  next_token();
  if (top_level && token.code == TK_PROC) return compile_proc(TYPE_STRING);
  for (;;) {
    Symbol* sym = string_declarator();
    if (token.code != TK_COMMA) return sym;
    next_token();
  }
}

// constant name ["=" value] {"," ...}; with is_define: name value.
void declare_constants(bool is_define) {
  // For #define the name is already the current token, so there is no keyword to step over.
  if (!is_define) next_token();
  std::int32_t value = 0;
  for (;;) {
    // A #define lasts for the rest of the compilation, wherever it stands.
    const bool global = is_define || symbols.context == CTX_TOP_LEVEL || symbols.context == CTX_KEYDEF;
    Symbol* sym = declare_identifier(global ? DECL_GLOBAL : DECL_LOCAL);
    next_token();
    if (!is_define && token.code != TK_ASSIGN) {
      // A name without a value is one more than the constant before it: "a = 5, b, c" gives 5, 6
      // and 7, and a list that starts without a value begins at 1. The unsigned addition makes
      // 2147483647 wrap to the lowest integer instead of overflowing.
      value = static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + 1u);
    } else {
      if (!is_define) expect_assign();
      if (token.code == TK_STRING_LITERAL && token.length == 1) {
        // A one-character literal stands for its byte, taken as unsigned: "A" is 65, and bytes
        // above 127 do not turn negative.
        value = static_cast<unsigned char>(token.text[0]);
        next_token();
      } else {
        value = parse_constant();
      }
    }
    sym->kind = SK_VARIABLE;
    sym->type = TYPE_INTEGER;
    sym->flags = SF_CONSTANT | SF_USED | SF_DEFINED;
    sym->value = value;
    sym->size = 4;
    if (is_define || token.code != TK_COMMA) return;
    next_token();
  }
}

// register name: ten integer members flags, ax ... ds.
void declare_register() {
  next_token();
  const bool global = declaring_globals();
  Symbol* reg = declare_identifier(global ? DECL_GLOBAL : DECL_LOCAL);
  reg->kind = SK_VARIABLE;
  reg->type = TYPE_REGISTER;
  reg->flags = 0;
  reg->size = 40;
  reg->members = std::make_unique<ScopeHolder>();
  // The local address is worked out before anything is reserved, and the loop then reserves the
  // same 40 bytes in steps of 4. With 8 bytes in use the register starts at -48, its members run
  // from -48 to -12, and the frame ends up at 48.
  reg->addr = global ? code_size() : -(frame_locals() + 40);
  // The members take the source position of the register's own name, since they have no text in
  // the source.
  const int file = reg->decl_file;
  const int line = reg->decl_line;
  const int column = reg->decl_col;
  next_token();
  for (std::size_t i = 0; i < REGISTER_MEMBERS.size(); ++i) {
    bool existed = false;
    Symbol* member = symbol_declare(existed, file, line, column, global ? DECL_GLOBAL : DECL_LOCAL, *reg->members,
                                    REGISTER_MEMBERS[i]);
    member->kind = SK_VARIABLE;
    member->type = TYPE_INTEGER;
    member->flags = SF_USED | SF_DEFINED;
    member->size = 0;
    member->owner = reg;
    // This has to be set before count_for_debugger, which reads it to choose between procedure 0
    // and the current one.
    member->is_global = global ? 1 : 0;
    count_for_debugger(*member);
    if (global) {
      member->addr = code_size();
      emit_zeros(4);
    } else {
      member->addr = reg->addr + 4 * static_cast<std::int32_t>(i);
      reserve_local(4);
    }
  }
  if (global) count_variable_bytes(40);
}

// Stops at the first token that starts no declaration and leaves it current for the statements
// that follow. Directives may stand between declarations.
void local_declarations() {
  for (;;) {
    temp_statement_start();
    switch (token.code) {
      case TK_INTEGER: declare_integers(false); break;
      case TK_STRING: declare_strings(false); break;
      case TK_CONSTANT: declare_constants(false); break;
      case TK_REGISTER: declare_register(); break;
      case TK_HASH: handle_directive(); break;
      default: return;
    }
  }
}

std::int32_t reserve_local(std::int32_t n) {
  // The sum is 64-bit so that a large n cannot wrap below the limit. Callers negate the returned
  // size to get the lowest address of the new item: with 10 bytes in use, reserving 4 returns 14
  // and the item starts at -14.
  if (std::int64_t{frame_locals()} + n > LOCAL_DATA_LIMIT) report_msg(M_INTERNAL_LOCAL_DATA);
  return frame_reserve_locals(n);
}

Symbol* find_variable() {
  Symbol* sym = lookup_identifier(true);
  if (sym == nullptr || sym->kind != SK_VARIABLE) {
    report_msg(M_VARIABLE_NOT_FOUND, std::string_view(token.text, static_cast<std::size_t>(token.length)));
    return nullptr;
  }
  return sym;
}

// A constant is reported but still returned, so null means only that no variable was found.
Symbol* find_assignable() {
  Symbol* sym = find_variable();
  if (sym != nullptr && (sym->flags & SF_CONSTANT) != 0) report_msg(M_CONSTANT_NOT_ALLOWED);
  return sym;
}

// Reports nothing and does not advance, so a caller can try it and take another path. Null covers
// a token that is no identifier, an unknown name, a constant and a variable of the other type
// family.
Symbol* find_typed_variable(std::int32_t type) {
  if (token.code != TK_IDENT) return nullptr;
  Symbol* sym = lookup_identifier(true);
  if (sym == nullptr || sym->kind != SK_VARIABLE || (sym->flags & SF_CONSTANT) != 0) return nullptr;
  if (!same_family(sym->type, type)) return nullptr;
  return sym;
}

// The token is passed only on success; after the report it stays current.
Symbol* integer_variable_ref() {
  Symbol* sym = find_typed_variable(TYPE_INTEGER);
  if (sym == nullptr) {
    report_expected("Integer variable");
    return nullptr;
  }
  next_token();
  return sym;
}

Symbol* string_variable_ref() {
  Symbol* sym = find_typed_variable(TYPE_STRING);
  if (sym == nullptr) {
    report_expected("String variable");
    return nullptr;
  }
  next_token();
  return sym;
}

// name ["[" ... "]"] "=" value: the target is not counted as used.
void assignment_statement() {
  Symbol* sym = nullptr;
  {
    // Marking is off only for the lookup of the target. It is restored at the end of this block,
    // before the value is compiled, so variables read on the right-hand side are marked as usual.
    const ScopedValue no_marking(symbols.use_marking, false);
    sym = find_assignable();
  }
  if (sym == nullptr) return;
  next_token();
  compile_assignment(true, sym);
}
