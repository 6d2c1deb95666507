// Lookups in the built-in command and named-constant tables.
#include "symbols/builtins.h"

#include <cstddef>

#include "driver/diagnostics.h"
#include "driver/options.h"
#include "source/lexer.h"
#include "source/token.h"
#include "symbols/reserved_words.h"
#include "symbols/symbols.h"

// Built by the compiler of the compiler: nothing to run at start-up.
constinit BuiltinIndexState builtin_indexes;

namespace {
constexpr NameIndex COMMAND_INDEX = build_name_index(BUILTIN_COMMAND_TABLE);
}

void build_name_indexes() {
  builtin_indexes.commands = COMMAND_INDEX;
  builtin_indexes.config = build_name_index(builtin_indexes.config_table);
  build_reserved_index();
}

void set_config_name_table(NameTable table) {
  builtin_indexes.config_table = table;
  builtin_indexes.config = build_name_index(table);
}

// Binary search inside the rows of the name's first letter. The first
// characters are compared cheaply before the full comparison.
int name_index_find(const NameIndex& index, const NameTable& table, std::string_view name) {
  if (name.empty() || !ascii_letter(name[0]) || table.name_at == nullptr) return -1;
  const std::size_t letter = static_cast<std::size_t>(ascii_lower(name[0]) - 'a');
  int low = index.first_row[letter];
  int high = index.first_row[letter + 1];
  const int first = name[0] | 0x20;
  while (low < high) {
    const int mid = low + (high - low) / 2;
    const std::string_view row_name = table.name_at(mid);
    int order = row_name.empty() ? -first : (row_name[0] | 0x20) - first;
    if (order == 0) order = compare_names(name, row_name);
    if (order > 0) {
      high = mid;  // the row's name sorts higher
    } else if (order < 0) {
      low = mid + 1;
    } else {
      return mid;
    }
  }
  return -1;
}

namespace {

// A sieve in front of the command search: for each length and first letter,
// the last characters that occur among the commands' names. Most names a
// program declares are shaped like no command and need no search at all.
constexpr std::size_t SIEVE_LENGTHS = 32;  // longer names share the last row
struct CommandSieve {
  std::uint32_t last[SIEVE_LENGTHS][26] = {};
};

constexpr std::uint32_t last_char_bit(char c) {
  if (ascii_letter(c)) return std::uint32_t{1} << (ascii_lower(c) - 'a');
  return std::uint32_t{1} << (c >= '0' && c <= '9' ? 26 : 27);
}

constexpr std::size_t sieve_length(std::string_view name) {
  return name.size() < SIEVE_LENGTHS ? name.size() : SIEVE_LENGTHS - 1;
}

constexpr CommandSieve make_command_sieve() {
  CommandSieve sieve;
  for (int row = 0; row < BUILTIN_COMMAND_COUNT; ++row) {
    const std::string_view name = builtin_command_name(row);
    if (name.empty() || !ascii_letter(name[0])) continue;
    sieve.last[sieve_length(name)][ascii_lower(name[0]) - 'a'] |= last_char_bit(name.back());
  }
  return sieve;
}
constexpr CommandSieve COMMAND_SIEVE = make_command_sieve();

bool may_be_command(std::string_view name) {
  if (name.empty() || !ascii_letter(name[0])) return false;
  return (COMMAND_SIEVE.last[sieve_length(name)][ascii_lower(name[0]) - 'a'] & last_char_bit(name.back())) != 0;
}

}  // namespace

int builtin_lookup_row(int which, std::string_view name) {
  if (which == BT_CONFIG) return name_index_find(builtin_indexes.config, builtin_indexes.config_table, name);
  if (!may_be_command(name)) return -1;
  return name_index_find(builtin_indexes.commands, BUILTIN_COMMAND_TABLE, name);
}

const BuiltinRow* builtin_lookup(int which, std::string_view name) {
  if (which != BT_COMMANDS) return nullptr;
  const int row = builtin_lookup_row(BT_COMMANDS, name);
  if (row < 0) return nullptr;
  const BuiltinRow& found = BUILTIN_COMMANDS[row];
  if (found.hidden && !internal_mode()) return nullptr;
  return &found;
}

const BuiltinRow* find_builtin() {
  return builtin_lookup(BT_COMMANDS, std::string_view(token.text, static_cast<std::size_t>(token.length)));
}

const BuiltinRow* builtin_row_for_call(const BuiltinRow* row, bool has_arguments) {
  if (row != nullptr && has_arguments && row->base_class() == CC_ORDINARY_OR_NEXT) return row + 1;
  return row;
}

const NamedConstant* find_named_constant(std::string_view name) {
  for (const NamedConstant& row : NAMED_CONSTANTS) {
    if (row.name.size() == name.size() && compare_names(name, row.name) == 0) return &row;
  }
  return nullptr;
}

void underscore_constant() {
  const std::string_view written(token.text, static_cast<std::size_t>(token.length));
  // No constant's name is this long, so a longer name needs no copy.
  constexpr std::size_t NAME_ROOM = 32;
  char stripped[NAME_ROOM];
  std::size_t length = 0;
  bool too_long = false;
  for (char c : written) {
    if (c == '_') continue;
    if (length == NAME_ROOM) {
      too_long = true;
      break;
    }
    stripped[length++] = c;
  }
  const NamedConstant* row = too_long ? nullptr : find_named_constant(std::string_view(stripped, length));
  token.code = TK_NUMBER;
  token.value = row != nullptr ? row->value : 0;
  if (row == nullptr && lexer.report_unknown_names && !lexer.skipping) report_msg(M_UNKNOWN_KEYWORD, written);
}
