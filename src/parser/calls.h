// Calls of built-in commands, user procedures and menus.
//
// Every call has one shape: an optional result buffer, the arguments one by
// one (each compiled, then passed as its parameter's pass mode says), then
// the call instruction. Parameter lists are the ParamList words shared by
// built-in rows and procedure symbols: the count, 0, then one type code and
// pass mode per parameter.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

struct BuiltinRow;
struct Symbol;

struct CallState {
  // Set while the arguments of a call are compiled (nested calls too); a
  // string configuration value read as an argument is then copied.
  bool in_arguments = false;
};
extern CallState calls;
void reset_calls();

// The call of a built-in command; the current token is its name. Returns
// the result type.
std::int32_t compile_builtin_call(const BuiltinRow& row);
// The call of a user procedure or menu; the current token is its name.
// Returns the result type.
std::int32_t compile_user_call(Symbol& sym);
// For key definitions and menus: a procedure or menu of the global scope,
// else a built-in command.
std::int32_t compile_call_by_name();
// The arguments of a call. name is the command's name (empty for user
// procedures); params are the ParamList words, empty when there are none.
void compile_arguments(std::string_view name, std::int32_t optional_count, std::span<const std::int32_t> params);
