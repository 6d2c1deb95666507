// Procedures: headers with their parameter lists and frame layout, the
// prologue and epilogue every code body shares, forward, public and
// protected declarations, and the external procedures of `binary` and `dll`
// blocks.
//
// A compiled procedure is PARAMS (only with parameters), ENTER with the frame
// size, the body and RET. The frame size is known only at the end, so ENTER
// is written with 0 and patched, or taken out when it stays 0.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct Symbol;

struct ProcedureState {
  Symbol* current = nullptr;     // the procedure whose header or body is compiled
  std::int32_t result_type = 0;  // of the body being compiled: 0 none, 18, 40
  std::int32_t body_start = 0;   // image position where the body begins
  std::int32_t enter_pos = -1;   // position of its ENTER
  std::int32_t body_size = 0;    // code bytes of the body last closed
  std::int32_t start_line = 0;   // where the body began, for messages
  std::int32_t start_column = 0;
  std::int32_t procedure_count = 0;  // bodies compiled from source
  // On while a `binary` or `dll` block is parsed: parameters and procedures
  // are external then.
  bool external_mode = false;
};
extern ProcedureState procedures;
void reset_procedures();

// `[integer|string] proc name(params) ... end`; the current token is `proc`.
// With forward mode or inside an external block only the header is read.
Symbol* compile_proc(std::int32_t result_type);
// At `integer`, `string` or `proc`: a procedure with that result type.
Symbol* proc_or_typed_proc();
// The parenthesised parameter list: declares the parameters as locals,
// sets sym's parameter list and size; returns the parameter bytes.
std::int32_t parse_params(Symbol& sym);
// Prologue and epilogue of every code body (procedures, key assignments,
// menu and command-map bodies).
void body_begin(std::int32_t param_bytes);
void body_end(std::int32_t result_type, std::string_view name);

// `end` and an optional repetition of the block's name on the same line.
void expect_end(std::string_view name);

// Top-level forms.
void compile_forward();
void compile_public();
void compile_protected();
void compile_binary();
void compile_dll();

// With -v: a line record for the debugger at the current code position.
void procedure_debug_line();

// A file name: a string literal, or one in brackets taken relative to the
// main source's directory. Returns 1 when a name was read (the literal stays
// the current token); reports "filename expected" when required.
int read_file_name(bool required, std::string& out);
