// The map file: one line per compiled item with its code and stack size,
// then a summary of the sizes per kind. The compiling modules call map_line
// as they finish each item and add sizes that have no line of their own to
// the kind totals; without a map file every call does nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

enum MapKind : int {
  MAP_UNKNOWN = 0,
  MAP_LABEL = 1,
  MAP_PROC = 2,
  MAP_BINARY = 3,
  MAP_PUBLICS = 4,
  MAP_KEYDEF = 5,
  MAP_CMDMAP = 6,
  MAP_MENU = 7,
  MAP_HELP = 8,
  MAP_DATA = 9,
  MAP_VARIABLE = 10,
  MAP_KIND_COUNT = 11,
};

constexpr int MAP_SLOT = 0;  // the file slot reserved for the map file

struct MapFileState {
  // Running totals per kind, 32 bits each: a unit may hold more than 64K of
  // key tables and code together.
  std::int32_t totals[MAP_KIND_COUNT] = {};
  // Lines not yet written: the file is written in large pieces.
  std::string pending;
};
extern MapFileState map_file;
void reset_map_file();

// Whether a map file is being written.
bool map_open();

// "Map file of: " with the source name and the column heading.
void map_header();
// One line: the kind's label, "*" while public mode is on, the name, the
// code size and the stack size; adds the code size to the kind's total.
void map_line(std::int32_t stack_size, std::int32_t code_size, std::string_view name, int kind);
// Sizes without a line of their own.
void map_add_total(int kind, std::int32_t size);
void map_set_total(int kind, std::int32_t size);
// The summary of the totals; CmdMap is listed only in internal mode.
void map_summary();

// The text of one line, without writing it (tests and the writer).
std::string map_line_text(std::int32_t stack_size, std::int32_t code_size, std::string_view name, int kind,
                          bool is_public);
