// Declarations of data: integer and string variables, constants, register
// variables and the local declarations at the head of a body; and the
// variable references that statements and calls use.
//
// Globals are laid out in the one code and data image at the position where
// they are declared; locals get negative offsets in the procedure's frame.
#pragma once

#include <cstdint>

struct Symbol;

struct DeclarationState {
  // Image bytes of global variables, for the map file's "Variable:" size.
  std::int32_t variable_bytes = 0;
};
extern DeclarationState declarations;
void reset_declarations();

// One `integer` or `string` declaration list, the keyword being current.
// With top_level, a following `proc` makes it a procedure with that result
// type. Return the last symbol declared (or the procedure's symbol).
Symbol* declare_integers(bool top_level);
Symbol* declare_strings(bool top_level);
// A `constant` list, or with is_define the single name and value of #define.
void declare_constants(bool is_define);
// One `register` declaration.
void declare_register();
// The declarations at the head of a procedure body.
void local_declarations();
// Reserves n frame bytes; returns the new local data size.
std::int32_t reserve_local(std::int32_t n);

// Variable references for the current token (register members allowed).
Symbol* find_variable();
Symbol* find_assignable();
Symbol* find_typed_variable(std::int32_t type);
Symbol* integer_variable_ref();
Symbol* string_variable_ref();
// An assignment that begins with a variable's name.
void assignment_statement();
