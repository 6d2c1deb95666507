// Operands: the smallest pieces of an expression.
//
// Literals, names (variables, constants, procedures and built-in commands
// called for their value), parenthesised expressions and the operand words
// of the language. Each is compiled into the code buffer and described in an
// ExprValue; whatever is known at compile time is folded to a literal.
#pragma once

#include "parser/expressions.h"

struct Symbol;

// Compiles one operand into v; a unary operator hands over to parse_unary.
void parse_operand(ExprValue& v);
// An identifier in operand position.
void parse_identifier_operand(ExprValue& v);
// A variable or constant read (sym was found for the current token), with
// substrings and, in internal mode, array elements and assignments.
void parse_variable_operand(ExprValue& v, Symbol* sym);
// iif(condition, a, b); also a statement of its own.
void parse_iif(ExprValue& v);
