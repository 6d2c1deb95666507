// What the macro debugger learns about a unit: the procedures, the variables
// and a line table from code positions to source lines, collected while the
// unit is compiled (option -v) and appended to the macro file as a block of
// short text records. The source files read are kept by debug_sources.
//
// The hooks are safe to call at any time: without -v they record nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct Symbol;

struct DebugLine {
  std::int32_t source = 0;
  std::int32_t position = 0;  // code position
  std::int32_t line = 0;
};

struct DebugVariable {
  std::int32_t source = 0;
  std::int32_t procedure = 0;  // 0 for a global
  std::int32_t type = 0;
  std::int32_t address = 0;
  std::int32_t size = 0;
  std::string name;  // register members as register.member
};

// The editor keeps the number of line records in 15 bits.
constexpr std::size_t DEBUG_LINE_LIMIT = 32767;
constexpr std::size_t DEBUG_NAME_LIMIT = 64;
constexpr std::size_t DEBUG_RECORD_LIMIT = 255;  // one length byte

struct DebugInfoState {
  std::vector<DebugLine> lines;
  std::vector<DebugVariable> variables;
  std::int32_t procedure_counter = 1;  // the number the next compiled body gets
  std::int32_t local_declarations = 0;
  std::int32_t global_declarations = 0;
  // On while a `binary` or `dll` block is parsed: its headers record nothing.
  bool external_mode = false;
};
extern DebugInfoState debug_info;
void reset_debug_info();

// A line record: the current source, the current token's line, position.
// Nothing in forward mode or inside an external block.
void debug_line(std::int32_t code_position);
// Code behind `after` moved by delta: the line records there follow it.
void debug_shift_lines(std::int32_t delta, std::int32_t after);
// A body that was compiled and then thrown away takes its line records
// with it: the trailing records from code_position on are removed.
void debug_drop_lines_from(std::int32_t code_position);
// Counts one variable declaration: global at top level, local in a
// procedure body.
void debug_count_variable();
// Enters a variable at the end of its scope.
void debug_add_variable(const Symbol& sym, std::int32_t procedure_number);
// Switched on and off around `binary` and `dll` blocks.
void debug_set_external_mode(bool on);
// The number of the procedure being compiled (the next one to finish).
std::int32_t debug_procedure_number();
// A procedure body is complete: the next one gets the next number.
void debug_next_procedure();

// The debugger block: a 50-byte header of kind 4, then the records.
void write_debug_info(int slot);
// The block as bytes (the writer and tests).
std::vector<std::uint8_t> debug_info_block();
