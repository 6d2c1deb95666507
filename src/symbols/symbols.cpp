// Names, scopes, declarations, lookups and the end-of-scope warnings.
//
// Each scope's tree is a treap: ordered by compare_names like any binary
// search tree, with a priority per node that keeps it balanced whatever the
// order of declaration (sorted lists of constants are common and would
// otherwise degrade the tree into a list).
#include "symbols/symbols.h"

#include <algorithm>
#include <cstring>

#include "codegen/code_buffer.h"
#include "codegen/fixups.h"
#include "driver/diagnostics.h"
#include "driver/options.h"
#include "output/debug_info.h"
#include "source/lexer.h"
#include "source/token.h"
#include "symbols/builtins.h"
#include "symbols/letter_case.h"

SymbolState symbols;

void reset_symbols() { symbols = {}; }

namespace {

// A name that stands for an editor command the program can call. Reserved
// words never get here as names: the lexer turns them into their own tokens,
// and a declaration at such a token reports it before declaring.
bool is_reserved_name(std::string_view name) { return builtin_lookup(BT_COMMANDS, name) != nullptr; }

unsigned char upper(char c) { return fold_upper(c); }

// A fresh priority from a fixed sequence, so that every run builds the same
// trees.
std::uint32_t next_priority() {
  std::uint32_t x = symbols.priority_seed;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  symbols.priority_seed = x;
  return x;
}

void rotate_right(Symbol*& top) {
  Symbol* child = top->left;
  top->left = child->right;
  child->right = top;
  top = child;
}

void rotate_left(Symbol*& top) {
  Symbol* child = top->right;
  top->right = child->left;
  child->left = top;
  top = child;
}

constexpr std::size_t KEY_CHARS = sizeof(std::uint64_t);

// compare_names(node's name, name) in sign: the keys decide where they
// differ, which they do on most steps.
int tree_order(const Symbol* node, std::string_view name, std::uint64_t key) {
  if (key != node->name_key) return key < node->name_key ? -1 : 1;
  if (name.size() <= KEY_CHARS && name.size() == node->name.size()) return 0;
  return compare_names(node->name, name);
}

// Links a symbol whose name is not yet in the tree. The recursion depth is
// the tree's height, logarithmic in its size.
void tree_insert(Symbol*& top, Symbol* sym) {
  if (!top) {
    top = sym;
    return;
  }
  if (tree_order(top, sym->name, sym->name_key) < 0) {
    tree_insert(top->left, sym);
    if (top->left->priority > top->priority) rotate_right(top);
  } else {
    tree_insert(top->right, sym);
    if (top->right->priority > top->priority) rotate_left(top);
  }
}

Symbol* tree_find(Symbol* node, std::string_view name, std::uint64_t key) {
  while (node) {
    int order = tree_order(node, name, key);
    if (order == 0) return node;
    node = order < 0 ? node->left : node->right;
  }
  return nullptr;
}

std::string_view token_text() { return {token.text, ::strnlen(token.text, TOKEN_TEXT_MAX)}; }

// A fresh symbol from the scope's blocks; a new block only when they are
// all in use.
Symbol* pool_take(SymbolPool& pool) {
  constexpr std::size_t FIRST_BLOCK = 16, LARGEST_BLOCK = 256;
  while (pool.block < pool.blocks.size() && pool.used == pool.blocks[pool.block].size) {
    ++pool.block;
    pool.used = 0;
  }
  if (pool.block == pool.blocks.size()) {
    const std::size_t size = pool.blocks.empty() ? FIRST_BLOCK : std::min(2 * pool.blocks.back().size, LARGEST_BLOCK);
    pool.blocks.push_back({std::make_unique<Symbol[]>(size), size});
  }
  return &pool.blocks[pool.block].symbols[pool.used++];
}

// Releases what the symbols handed out hold and makes their places free
// again, keeping the blocks.
void pool_clear(SymbolPool& pool) {
  for (std::size_t i = 0; i < pool.blocks.size() && i <= pool.block; ++i) {
    const std::size_t count = i == pool.block ? pool.used : pool.blocks[i].size;
    for (std::size_t j = 0; j < count; ++j) pool.blocks[i].symbols[j] = Symbol{};
  }
  pool.block = 0;
  pool.used = 0;
}

// Steps shared by every declaration once the name's reserved check is done.
Symbol* declare_unchecked(bool& out_existed, int file, int line, int col, int decl_flags, ScopeHolder& scope,
                          std::string_view name) {
  const std::uint64_t key = symbol_name_key(name);
  if (Symbol* found = tree_find(scope.root, name, key)) {
    out_existed = true;
    if (!(decl_flags & DECL_QUIET)) report_duplicate_identifier_at(name, col, line, file);
    return found;
  }
  out_existed = false;
  Symbol* sym = pool_take(scope.owned);
  sym->is_global = (decl_flags & DECL_GLOBAL) ? 1 : 0;
  sym->src_pos = token.source_index;
  sym->decl_file = file;
  sym->decl_line = line;
  sym->decl_col = col;
  sym->name = name;
  sym->name_key = key;
  sym->priority = next_priority();
  tree_insert(scope.root, sym);
  if (scope.last) {
    scope.last->next = sym;
  } else {
    scope.first = sym;
  }
  scope.last = sym;
  return sym;
}

ScopeHolder& scope_for(int decl_flags) {
  return (decl_flags & DECL_GLOBAL) ? symbols.global_scope : symbols.local_scope;
}

// Declares the current token at its position. A token that is not an
// identifier (a reserved word where a name belongs) is reported and declared
// all the same; the few reserved words that also name a command (str,
// chrset, keyname) are then reported a second time as such.
Symbol* declare_token(bool& out_existed, int decl_flags, ScopeHolder& scope) {
  std::string_view text = token_text();
  if (token.code != TK_IDENT) report_reserved_keyword_at(text, token.column, token.line, token.file_number);
  return symbol_declare(out_existed, token.file_number, token.line, token.column, decl_flags, scope, text);
}

// The unused / never defined report of one symbol, at its declaration.
void warn_unused(const Symbol* sym) {
  if ((sym->flags & SF_CONSTANT) || symbols.forward_mode) return;
  MessageId id;
  if (!(sym->flags & SF_USED)) {
    id = (sym->kind == SK_VARIABLE && (sym->flags & SF_ASSIGNED)) ? M_ASSIGNED_NOT_USED : M_DECLARED_NOT_USED;
  } else if (!(sym->flags & SF_ASSIGNED)) {
    id = M_DECLARED_NOT_DEFINED;
  } else {
    return;
  }
  report_msg_at(sym->decl_col, sym->decl_line, sym->decl_file, id, qualified_name(sym));
}

void end_scope_walk(const ScopeHolder& scope, std::int32_t debug_index) {
  for (const Symbol* sym = scope.first; sym; sym = sym->next) {
    warn_unused(sym);
    if (sym->type == TYPE_REGISTER && sym->members) {
      for (const Symbol* member = sym->members->first; member; member = member->next) {
        warn_unused(member);
        debug_add_variable(*member, debug_index);
      }
    }
    debug_add_variable(*sym, debug_index);
  }
}

}  // namespace

int compare_names(std::string_view a, std::string_view b) {
  std::size_t common = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < common; ++i) {
    int diff = upper(b[i]) - upper(a[i]);
    if (diff != 0) return diff;
  }
  if (a.size() == b.size()) return 0;
  // The longer name sorts after the shorter one.
  if (a.size() < b.size()) return upper(b[common]) != 0 ? upper(b[common]) : 1;
  return upper(a[common]) != 0 ? -upper(a[common]) : -1;
}

std::uint64_t symbol_name_key(std::string_view name) {
  // Missing characters count as 0, below every character: a name sorts
  // before the longer names it begins.
  const std::size_t n = name.size() < KEY_CHARS ? name.size() : KEY_CHARS;
  std::uint64_t key = 0;
  for (std::size_t i = 0; i < n; ++i) key |= std::uint64_t{upper(name[i])} << (8 * (KEY_CHARS - 1 - i));
  return key;
}

Symbol* symbol_declare(bool& out_existed, int file, int line, int col, int decl_flags, ScopeHolder& scope,
                       std::string_view name) {
  if (is_reserved_name(name)) report_reserved_keyword_at(name, col, line, file);
  return declare_unchecked(out_existed, file, line, col, decl_flags, scope, name);
}

Symbol* declare_identifier(int decl_flags) {
  bool existed = false;
  return declare_token(existed, decl_flags, scope_for(decl_flags));
}

Symbol* declare_definition(std::int32_t type, std::int32_t kind) {
  bool existed = false;
  return declare_definition(type, kind, existed);
}

Symbol* declare_definition(std::int32_t type, std::int32_t kind, bool& out_existed) {
  Symbol* sym = declare_token(out_existed, DECL_GLOBAL | DECL_QUIET, symbols.global_scope);
  std::string_view text = token_text();
  if (out_existed) {
    if (sym->kind != kind || sym->type != type) {
      report_redeclaration_at(text, token.column, token.line, token.file_number);
    }
    if (!symbols.forward_mode) {
      if (sym->flags & (SF_PLACED | SF_ASSIGNED)) {
        report_duplicate_identifier_at(text, token.column, token.line, token.file_number);
      }
      // References made before the definition wait on the old provisional
      // target; menus, key tables and command maps are placed elsewhere.
      bool placed_elsewhere =
          symbols.context == CTX_MENU || symbols.context == CTX_KEYDEF || symbols.context == CTX_CMDMAP;
      if (!placed_elsewhere && sym->addr != -1) fixup_resolve(code_size(), sym->addr, FT_GLOBAL);
      sym->decl_file = token.file_number;
      sym->decl_line = token.line;
      sym->decl_col = token.column;
    }
  } else {
    sym->kind = kind;
    sym->type = type;
    sym->flags = symbols.public_mode ? SF_PUBLIC : 0;
  }
  next_token();
  return sym;
}

Symbol* declare_constant_symbol(std::string_view name, std::int32_t value) {
  bool existed = false;
  Symbol* sym = symbol_declare(existed, 0, 0, 0, DECL_GLOBAL, symbols.global_scope, name);
  sym->kind = SK_VARIABLE;
  sym->type = TYPE_INTEGER;
  sym->flags = SF_CONSTANT | SF_USED | SF_DEFINED;
  sym->value = value;
  return sym;
}

namespace {
Symbol* find_keyed(const ScopeHolder& scope, std::string_view name, std::uint64_t key) {
  Symbol* sym = tree_find(scope.root, name, key);
  if (sym && symbols.use_marking) sym->flags |= SF_USED;
  return sym;
}
}  // namespace

Symbol* symbol_find(const ScopeHolder& scope, std::string_view name) {
  return find_keyed(scope, name, symbol_name_key(name));
}

Symbol* symbol_find_unmarked(const ScopeHolder& scope, std::string_view name) {
  return tree_find(scope.root, name, symbol_name_key(name));
}

Symbol* lookup_symbol_unmarked(std::string_view name) {
  const std::uint64_t key = symbol_name_key(name);
  if (Symbol* local = tree_find(symbols.local_scope.root, name, key)) return local;
  return tree_find(symbols.global_scope.root, name, key);
}

// The name is folded once for both scopes.
Symbol* lookup_symbol(std::string_view name) {
  const std::uint64_t key = symbol_name_key(name);
  if (Symbol* local = find_keyed(symbols.local_scope, name, key)) return local;
  return find_keyed(symbols.global_scope, name, key);
}

Symbol* lookup_identifier(bool allow_member) {
  Symbol* sym = lookup_symbol(token_text());
  if (!sym || !allow_member || sym->type != TYPE_REGISTER) return sym;
  sym->flags |= SF_USED | SF_ASSIGNED;
  next_token();
  expect_punctuation(TK_DOT);
  return sym->members ? symbol_find(*sym->members, token_text()) : nullptr;
}

std::string qualified_name(const Symbol* sym) {
  std::string text = sym->name;
  for (const Symbol* owner = sym->owner; owner; owner = owner->owner) {
    text.insert(0, 1, '.');
    text.insert(0, owner->name);
  }
  return text;
}

void end_scope(int global) {
  if (global) {
    end_scope_walk(symbols.global_scope, 0);
  } else {
    end_scope_walk(symbols.local_scope, debug_procedure_number());
    ScopeHolder& local = symbols.local_scope;
    pool_clear(local.owned);
    local.root = local.first = local.last = nullptr;
  }
}
