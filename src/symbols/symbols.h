// The symbol table: every name a program declares, held in scopes.
//
// There is one global scope for the whole compilation, one local scope for
// the procedure, key assignment or configuration section being compiled, and
// one member scope inside each register variable. A scope is a binary search
// tree ordered by compare_names (so lookups ignore letter case) plus a list
// in declaration order. Each scope owns its symbols: the global ones live
// until the run ends, the local ones are released by end_scope(0).
//
// Declarations never fail: a duplicate or reserved name is reported and the
// declaration still takes place (when the report does not end the run).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "symbols/type_codes.h"

struct KeyNode;  // a key tree, owned by the key-definition compiler
struct ScopeHolder;

enum SymbolKind : std::int32_t {
  SK_NONE = 0,
  SK_LABEL = 1,
  SK_PROC = 2,
  SK_KEYDEF = 5,
  SK_CMDMAP = 6,
  SK_MENU = 7,
  SK_HELPDEF = 8,
  SK_DATADEF = 9,
  SK_VARIABLE = 10,
};

enum SymbolFlags : std::int32_t {
  SF_CONSTANT = 0x001,   // a named value without storage (also the predefined procedures)
  SF_USED = 0x002,       // referenced
  SF_STORED = 0x004,     // set only together with SF_PLACED and SF_ASSIGNED
  SF_PLACED = 0x008,     // address final
  SF_ASSIGNED = 0x010,   // received a value or a definition
  SF_PROTECTED = 0x020,  // declared with `protected`
  SF_PUBLIC = 0x040,     // declared while public mode was on
  SF_EXTERNAL = 0x080,   // code from a `binary` or `dll` block
  SF_CDECL = 0x100,      // not declared `pascal`
  // What a variable, parameter or label gets when it receives its value or place.
  SF_DEFINED = SF_STORED | SF_PLACED | SF_ASSIGNED,
};

// Where declarations go; set by the parsers.
enum CompileContext : std::int32_t {
  CTX_TOP_LEVEL = 0,
  CTX_HELP_OR_DATA = 1,
  CTX_CONFIG = 2,
  CTX_PROC_BODY = 3,
  CTX_KEYDEF = 4,
  CTX_MENU = 5,
  CTX_CMDMAP = 6,
};

// decl_flags of symbol_declare and declare_identifier; they combine.
enum DeclFlags : std::int32_t {
  DECL_LOCAL = 0,
  DECL_GLOBAL = 1,  // into the global scope; stored into is_global
  DECL_QUIET = 2,   // an existing name is not reported
};

struct Symbol {
  Symbol* left = nullptr;   // tree child whose name compares lower
  Symbol* right = nullptr;  // tree child whose name compares higher
  Symbol* next = nullptr;   // next of the same scope in declaration order
  std::int32_t kind = SK_NONE;
  std::int32_t type = TYPE_NONE;  // procedures: the result type; menus 18
  std::int32_t is_global = 0;     // register members: that of their register
  std::int32_t flags = 0;
  std::int32_t src_pos = 0;      // debugger source index of the declaring file
  std::int32_t debug_index = 0;  // with -v: procedure index (own, or the declaring one)
  std::int32_t debug_end = 0;    // procedures with -v: address of their last byte
  // Image offset, frame offset, start of code or table, or label position;
  // the provisional target number while referenced but not placed; -1 while
  // neither.
  std::int32_t addr = -1;
  std::int32_t ext_start = 0;  // binary procedures: start of the binary block
  std::int32_t size = 0;       // strings: max length; arrays: 4; procs: parameter bytes; registers: 40
  std::int32_t count = 0;      // arrays: elements, -1 while open
  // What the record's value slot holds, by kind:
  std::int32_t value = 0;                // constants: the value
  std::vector<std::int32_t> params;      // procedures: the ParamList words (count, 0, type/mode pairs); empty when none
  std::unique_ptr<ScopeHolder> members;  // register variables: their member scope
  KeyNode* key_tree = nullptr;           // key definitions: their key tree
  Symbol* owner = nullptr;               // register members: their register
  std::int32_t decl_file = 0;
  std::int32_t decl_line = 0;
  std::int32_t decl_col = 0;
  std::string name;            // as written
  std::uint32_t priority = 0;  // keeps the tree balanced (a treap); no meaning beyond that
  std::uint64_t name_key = 0;  // the name's first characters folded, for quick tree steps (symbol_name_key)
};

// The symbols of one scope, in blocks, so that a declaration takes no
// allocation of its own; the local scope keeps its blocks from one body to
// the next.
struct SymbolBlock {
  std::unique_ptr<Symbol[]> symbols;
  std::size_t size = 0;
};
struct SymbolPool {
  std::vector<SymbolBlock> blocks;
  std::size_t block = 0;  // the block being filled
  std::size_t used = 0;   // symbols handed out from it
};

// A scope: the tree, the declaration-order list, and the symbols it owns.
struct ScopeHolder {
  Symbol* root = nullptr;
  Symbol* first = nullptr;
  Symbol* last = nullptr;
  SymbolPool owned;
};

// The predefined procedures, in the order of the entry-point slots.
enum PredefinedProc : std::uint8_t { PP_MAIN, PP_WHEN_LOADED, PP_WHEN_PURGED, PP_MAIN_MENU, PP_COUNT };

// The publics block: a 4-byte head (total length, record count), then the
// records; at most this many bytes in all.
constexpr int PUBLICS_BLOCK_LIMIT = 8000;
enum PublicRecordKind : std::uint8_t { PUBLIC_PROC = 0, PUBLIC_MAIN = 1, PUBLIC_PROTECTED = 2 };
// One public as the macro-file writer lays it out.
struct PublicEntry {
  std::uint8_t kind;
  std::int32_t address;
  std::string name;
};

struct SymbolState {
  ScopeHolder global_scope;
  ScopeHolder local_scope;
  std::int32_t context = CTX_TOP_LEVEL;
  bool use_marking = true;    // lookups mark what they find SF_USED
  bool public_mode = false;   // new definitions get SF_PUBLIC
  bool forward_mode = false;  // a `forward` declaration is being compiled
  // Whether the unit has a main body, for the "++main++" public: set by the
  // key-assignment and body compilers; code outside them is seen in the
  // code buffer's count of instructions.
  bool key_assignment_compiled = false;
  bool body_begun = false;
  Symbol* predefined[PP_COUNT] = {};
  std::vector<PublicEntry> publics;
  std::size_t publics_size = 0;   // bytes of the publics block, head included
  std::int32_t prompt_keys = -1;  // key-table offset of the keydef "PromptKeys"
  std::uint32_t priority_seed = 0x9E3779B9u;
};
extern SymbolState symbols;
void reset_symbols();

// Case-insensitive comparison (only ASCII letters are folded): positive when
// b sorts after a, 0 when equal but for case. The common prefix decides,
// otherwise the shorter name is smaller.
int compare_names(std::string_view a, std::string_view b);
// The first eight characters of a name, upper-cased and packed so that two
// different keys compare as numbers the way compare_names orders their
// names; names whose keys agree need the full comparison.
std::uint64_t symbol_name_key(std::string_view name);

// Finds or creates name in scope. An existing name sets out_existed and is
// reported as a duplicate unless decl_flags has DECL_QUIET; it is returned
// unchanged. A name that is a visible built-in command is reported as a
// reserved keyword first.
Symbol* symbol_declare(bool& out_existed, int file, int line, int col, int decl_flags, ScopeHolder& scope,
                       std::string_view name);
// Declares the current token at its position: global scope with
// DECL_GLOBAL, else local. A token that is not an identifier is reported as
// a reserved keyword and declared all the same.
Symbol* declare_identifier(int decl_flags);
// Declares or completes a global definition (procedure, key definition,
// command map, menu, help or data definition) named by the current token,
// then advances.
Symbol* declare_definition(std::int32_t type, std::int32_t kind);
Symbol* declare_definition(std::int32_t type, std::int32_t kind, bool& out_existed);
// A global integer constant without source position, marked used and
// defined (the -d option).
Symbol* declare_constant_symbol(std::string_view name, std::int32_t value);

// Tree search in one scope; marks the hit SF_USED while use marking is on.
Symbol* symbol_find(const ScopeHolder& scope, std::string_view name);
// The same searches that never mark what they find: for a look at a name
// that is not yet a use of it.
Symbol* symbol_find_unmarked(const ScopeHolder& scope, std::string_view name);
Symbol* lookup_symbol_unmarked(std::string_view name);
// The local symbol, else the global one, else none.
Symbol* lookup_symbol(std::string_view name);
// lookup_symbol for the current token; with allow_member, a register
// variable is followed by "." and the member named next, which is returned
// (or none).
Symbol* lookup_identifier(bool allow_member);
// The name prefixed by its owners ("reg.ax").
std::string qualified_name(const Symbol* sym);

// The unused/undefined warnings of a scope: the local one (global = 0, at
// the end of every body, whose symbols it then releases) or the global one
// (global = 1, once at the end).
void end_scope(int global);

// The publics, in the order of their records (the bytes: publics_block()).
void add_public(int kind, std::int32_t address, std::string_view name);
void collect_publics();

// The predefined constants and procedures, declared before anything else.
void define_predefined();
Symbol* predefined_symbol(PredefinedProc which);
std::int32_t entry_point_address(PredefinedProc which);  // -1 when never defined
// Which outputs take a predefined procedure's address as entry point:
// bit 0 the interface image, bit 1 the macro file.
std::uint8_t entry_point_mask(PredefinedProc which);

// After collect_publics: writes the key tables (the unnamed one first, then
// every key definition in declaration order) and places the key definitions.
void resolve_keydefs();
