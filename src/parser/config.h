// Configuration sections and configuration variables.
//
// A `config` section stores values into the compiler's copy of the editor's
// settings at compile time and turns the output into a configuration file;
// Query, Set and Toggle (and, in internal mode, the by-number commands and
// the cfgint/cfgstr operands) read and change the same variables at run time.
#pragma once

#include <cstdint>

#include "parser/config_variables.h"

struct ExprValue;

// The row the current token names. Reports "configuration variable
// expected" (fatal) when there is none or it is internal-only outside
// internal mode, and the warning for a variable the editor no longer uses.
const ConfigVariable* find_config_variable();

// config ... endconfig, the keyword being current.
void compile_config_section();

// Query (CC_QUERY), Toggle (CC_TOGGLE), Set (CC_SET): the current token is
// the variable's name. Returns the result type (0 for Set and Toggle).
std::int32_t compile_config_access(std::int32_t kind);

// QueryInt, QueryStr, SetInt, SetStr, ToggleInt: the current token starts the
// variable's number. Returns the result type.
std::int32_t compile_config_by_number(std::int32_t command_class);

// cfgint(name) or cfgstr(name), the keyword being current: the variable's
// integer or string index as an integer constant.
void compile_config_operand(int keyword, ExprValue& v);
