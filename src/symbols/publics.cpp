// The names the compilation hands on: the predefined constants and
// procedures, the publics, and the placing of the key definitions.
#include <algorithm>
#include <string_view>

#include "codegen/code_buffer.h"
#include "codegen/fixups.h"
#include "driver/diagnostics.h"
#include "driver/options.h"
#include "keys/key_tables.h"
#include "output/map_file.h"
#include "output/publics_block.h"
#include "symbols/symbols.h"

namespace {

struct PredefinedConstantRow {
  std::string_view name;
  std::int32_t type;
  std::int32_t value;
};

constexpr PredefinedConstantRow predefined_constants[] = {
#define PREDEFINED_CONSTANT(name, type, value) {#name, type, value},
#include "symbols/predefined.def"
#undef PREDEFINED_CONSTANT
};
static_assert(std::size(predefined_constants) == 14);

struct PredefinedProcRow {
  PredefinedProc id;
  std::string_view name;
  std::int32_t kind;
  std::int32_t type;
  std::uint8_t mask;
};

constexpr PredefinedProcRow predefined_procs[] = {
#define PREDEFINED_PROC(id, name, kind, type, mask) {id, #name, kind, type, mask},
#include "symbols/predefined_procs.def"
#undef PREDEFINED_PROC
};
static_assert(std::size(predefined_procs) == PP_COUNT);
static_assert(predefined_procs[PP_MAIN].id == PP_MAIN && predefined_procs[PP_MAIN_MENU].id == PP_MAIN_MENU);

// The block's bytes so far: its head and the records.
std::size_t publics_with_head() {
  if (symbols.publics_size == 0) symbols.publics_size = PUBLICS_HEAD_SIZE;
  return symbols.publics_size;
}

// The global tree in ascending name order, without recursion.
template <class Visit>
void walk_in_order(Symbol* top, Visit visit) {
  std::vector<Symbol*> pending;
  while (top || !pending.empty()) {
    while (top) {
      pending.push_back(top);
      top = top->left;
    }
    Symbol* sym = pending.back();
    pending.pop_back();
    visit(sym);
    top = sym->right;
  }
}

// The size the table at offset took in the key-table segment.
std::int32_t key_table_size(std::int32_t offset) {
  return static_cast<std::int32_t>(key_table_segment().size()) - offset;
}

// A position in the image, or -1 for a procedure never placed (whose addr
// may still hold a provisional target number).
std::int32_t placed_address(const Symbol* sym) { return (sym && sym->addr >= 0) ? sym->addr : -1; }

}  // namespace

void add_public(int kind, std::int32_t address, std::string_view name) {
  if (options().binding_source) return;
  std::size_t record = public_record_size(name.size());
  if (publics_with_head() + record >= PUBLICS_BLOCK_LIMIT) {
    report_msg_global(M_TOO_MANY_PUBLICS);
    return;
  }
  symbols.publics.push_back({static_cast<std::uint8_t>(kind), address, std::string(name)});
  symbols.publics_size += record;
}

void collect_publics() {
  Symbol* main_proc = symbols.predefined[PP_MAIN];
  // A unit with code outside named procedures has a main body.
  if (symbols.key_assignment_compiled || symbols.body_begun || code_instruction_count() > 0) {
    add_public(PUBLIC_MAIN, placed_address(main_proc), "++main++");
  }
  walk_in_order(symbols.global_scope.root, [main_proc](Symbol* sym) {
    if (!(sym->flags & SF_PUBLIC) || sym == main_proc) return;
    add_public((sym->flags & SF_PROTECTED) ? PUBLIC_PROTECTED : PUBLIC_PROC, placed_address(sym), sym->name);
  });
  map_set_total(MAP_PUBLICS, static_cast<std::int32_t>(publics_with_head()));
}

void define_predefined() {
  bool existed = false;
  for (const PredefinedConstantRow& row : predefined_constants) {
    Symbol* sym = symbol_declare(existed, 0, 0, 0, DECL_GLOBAL, symbols.global_scope, row.name);
    sym->kind = SK_VARIABLE;
    sym->type = row.type;
    sym->flags = SF_CONSTANT | SF_USED | SF_DEFINED;
    sym->value = row.value;
  }
  for (const PredefinedProcRow& row : predefined_procs) {
    Symbol* sym = symbol_declare(existed, 0, 0, 0, DECL_GLOBAL, symbols.global_scope, row.name);
    sym->kind = row.kind;
    sym->type = row.type;
    sym->flags = SF_CONSTANT;
    sym->addr = -1;
    sym->size = 0;
    symbols.predefined[row.id] = sym;
  }
}

Symbol* predefined_symbol(PredefinedProc which) { return symbols.predefined[which]; }

std::int32_t entry_point_address(PredefinedProc which) { return placed_address(symbols.predefined[which]); }

std::uint8_t entry_point_mask(PredefinedProc which) { return predefined_procs[which].mask; }

void resolve_keydefs() {
  // The unnamed default table always comes first.
  std::int32_t offset = write_key_table(false, key_default_tree());
  map_line(0, key_table_size(offset), "unnamed", MAP_KEYDEF);
  for (Symbol* sym = symbols.global_scope.first; sym; sym = sym->next) {
    if (sym->kind != SK_KEYDEF) continue;
    offset = write_key_table(true, sym->key_tree);
    if (sym->addr != -1) fixup_resolve(offset, sym->addr, FT_GLOBAL);
    sym->addr = offset;
    map_line(0, key_table_size(offset), sym->name, MAP_KEYDEF);
    sym->flags |= SF_PLACED;
    if (compare_names(sym->name, "PromptKeys") == 0) {
      sym->flags |= SF_USED;
      symbols.prompt_keys = offset;
    }
  }
}
