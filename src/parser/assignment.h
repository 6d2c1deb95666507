// Assignments: to integers, strings, substrings, array elements and `var`
// parameters.
#pragma once

#include "parser/expressions.h"

struct Symbol;

// The assignment to symbol, entered with the token after the variable's name
// current. With allow_subscript, s[i:n], s[i], s[i..j] and a[i] targets are
// accepted. Returns the type of the value.
std::int32_t compile_assignment(bool allow_subscript, Symbol* symbol);

// The rest of an assignment whose target is already on the stack (an array
// element whose address was pushed): "=" value, store. pos is the target's
// position for messages.
std::int32_t compile_assignment_rest(Symbol* symbol, const SourcePos& pos, bool substring);
