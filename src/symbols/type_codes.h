// Type codes: of symbols, of expression values, and of the parameters of
// built-in commands and procedures. Every family bit and every predicate on
// them lives here, so that a new kind of value is added in one place.
//
// The low six bits name a value's own type (17 Boolean, 18 integer, 36
// character, 40 string); of them 0x10 marks the integer family and 0x20 the
// string family, and two values are compatible when their family bits agree.
// Higher bits tell how a variable is stored.
#pragma once

#include <cstdint>

// Type codes held in Symbol::type and ExprValue::type.
enum TypeCode : std::int32_t {
  TYPE_NONE = 0,
  TYPE_BOOLEAN = 17,
  TYPE_INTEGER = 18,
  TYPE_CHAR = 36,
  TYPE_STRING = 40,
  TYPE_REGISTER = 256,
  TYPE_STRING_PARAM = 1064,
  TYPE_INTEGER_ARRAY = 3602,
  TYPE_VAR_INTEGER = 3090,
  TYPE_VAR_STRING = 3112,
  TYPE_KEYDEF_PARAM = 0x3400,
  TYPE_CMDMAP_PARAM = 0x4400,
  TYPE_DATADEF_PARAM = 0x6400,
  TYPE_HELPDEF_PARAM = 0x7400,
};

// Argument type codes of parameter lists; the low byte classifies as above,
// 0x40 marks a procedure.
enum ParamType : std::int32_t {
  PT_INTEGER = 18,
  PT_CHAR = 36,
  PT_STRING = 40,
  PT_PROC = 66,
  PT_REGISTER = 256,
  PT_STRING_PARAM = 1064,
  PT_ANY_VARIABLE = 2048,
  PT_INTEGER_VARIABLE = 3090,
  PT_STRING_VARIABLE = 3112,
  PT_KEYDEF = 12288,
  PT_KEYDEF_PTR = 13312,
  PT_CMDMAP = 16384,
  PT_CMDMAP_PTR = 17408,
  PT_MENU = 20480,
  PT_MENU_OR_INTEGER = 23570,
  PT_DATADEF = 24576,
  PT_DATADEF_PTR = 25600,
  PT_HELPDEF = 28672,
  PT_HELPDEF_PTR = 29696,
};

constexpr std::int32_t TYPE_OWN_MASK = 0x3F;  // the value's own type
constexpr std::int32_t TYPE_FAMILY_MASK = 0x30;
constexpr std::int32_t TYPE_FAMILY_INTEGER = 0x10;
constexpr std::int32_t TYPE_FAMILY_STRING = 0x20;
constexpr std::int32_t TYPE_FAMILY_PROC = 0x40;     // argument types only
constexpr std::int32_t TYPE_BIT_ARRAY = 0x200;      // an integer array
constexpr std::int32_t TYPE_BIT_POINTER = 0x400;    // the slot holds the value's address
constexpr std::int32_t TYPE_BIT_REFERENCE = 0x800;  // a `var` parameter

constexpr std::int32_t own_type(std::int32_t type) { return type & TYPE_OWN_MASK; }
constexpr bool is_integer_family(std::int32_t type) { return (type & TYPE_FAMILY_INTEGER) != 0; }
constexpr bool is_string_family(std::int32_t type) { return (type & TYPE_FAMILY_STRING) != 0; }
constexpr bool is_proc_family(std::int32_t type) { return (type & TYPE_FAMILY_PROC) != 0; }
constexpr bool same_family(std::int32_t a, std::int32_t b) { return (a & TYPE_FAMILY_MASK) == (b & TYPE_FAMILY_MASK); }
constexpr bool is_char_type(std::int32_t type) { return own_type(type) == TYPE_CHAR; }
constexpr bool is_string_type(std::int32_t type) { return own_type(type) == TYPE_STRING; }
constexpr bool is_array_type(std::int32_t type) { return (type & TYPE_BIT_ARRAY) != 0; }
constexpr bool holds_pointer(std::int32_t type) { return (type & TYPE_BIT_POINTER) != 0; }
constexpr bool is_reference_type(std::int32_t type) { return (type & TYPE_BIT_REFERENCE) != 0; }
