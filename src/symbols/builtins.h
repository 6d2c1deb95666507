// The built-in commands, the named constants and their lookups.
//
// The language has no library of its own: every editor function a macro can
// call is a row of a constant table (builtin_tables.h), found by name through
// a first-letter index and a binary search inside that letter's rows. The
// same index serves the configuration-variable table, which registers itself
// with set_config_name_table().
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "symbols/builtin_tables.h"
#include "symbols/word_lists.h"

enum BuiltinTableId : int { BT_COMMANDS = 0, BT_CONFIG = 1 };

// Any table stored sorted by upper-cased name: its size and row names.
struct NameTable {
  int size = 0;
  std::string_view (*name_at)(int row) = nullptr;
};

// For each letter a..z the first row whose name begins with it; entry 26 is
// the row past z. A letter's rows run up to the next letter's first row.
struct NameIndex {
  std::array<std::int32_t, 27> first_row{};
};

constexpr char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }
constexpr bool ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Fills the index of a sorted table. Rows of a table that is not sorted, or
// whose names do not begin with a letter, are left out of the index.
constexpr NameIndex build_name_index(const NameTable& table) {
  NameIndex index;
  int row = 0;
  for (int letter = 0; letter < 26; ++letter) {
    index.first_row[static_cast<std::size_t>(letter)] = row;
    const char c = static_cast<char>('a' + letter);
    while (row < table.size && !table.name_at(row).empty() && ascii_lower(table.name_at(row)[0]) == c) ++row;
  }
  index.first_row[26] = row;
  return index;
}

constexpr std::string_view builtin_command_name(int row) { return BUILTIN_COMMANDS[row].name; }
inline constexpr NameTable BUILTIN_COMMAND_TABLE{BUILTIN_COMMAND_COUNT, builtin_command_name};

struct BuiltinIndexState {
  NameIndex commands = build_name_index(BUILTIN_COMMAND_TABLE);
  NameTable config_table{};
  NameIndex config{};
};
// Derived from constant tables only, so it is not part of the per-run state
// and has no reset: building it again gives the same index.
extern BuiltinIndexState builtin_indexes;

// Fills both name indexes, then the reserved-word index. Run once at start-up.
void build_name_indexes();
// Registers the configuration-variable table and indexes it.
void set_config_name_table(NameTable table);

// The row of name in a table indexed by index, or -1. A name whose first
// character is not a letter is never found.
int name_index_find(const NameIndex& index, const NameTable& table, std::string_view name);
// The row number of name in the command or configuration table, or -1;
// hidden or internal-only rows are found too.
int builtin_lookup_row(int which, std::string_view name);
// The built-in command called name, or none; a hidden command only in
// internal mode. The configuration table's rows are not BuiltinRows: for
// BT_CONFIG this gives none, use builtin_lookup_row.
const BuiltinRow* builtin_lookup(int which, std::string_view name);
// builtin_lookup of the commands for the current token's text.
const BuiltinRow* find_builtin();
// The row a call compiles with: a class-1 row called with arguments hands
// over to the row that follows it.
const BuiltinRow* builtin_row_for_call(const BuiltinRow* row, bool has_arguments);

// The named constant called name (lower case, no underscores, any case), or none.
const NamedConstant* find_named_constant(std::string_view name);
// The lexer's handling of an identifier that begins and ends with "_": the
// current token becomes a number with the named constant's value, or 0 with
// "Unknown keyword" (the name as written) while unknown names are reported.
void underscore_constant();
