// String expressions and the set constants chrset and tabset.
//
// A character (type 36) is a code in the accumulator, a string (type 40) an
// address; these helpers move values between the two. Constant texts belong
// to their descriptor and are released once it is consumed.
#pragma once

#include <cstdint>
#include <string>

#include "parser/expressions.h"

constexpr int SET_BYTES = 32;  // a set: 256 member bits

// A character becomes a string of length 1 (emit: also in the code).
void char_to_string(ExprValue& v, bool emit);
// Converts the character in the accumulator into a one-character temporary string.
void emit_char_to_temp();
// A string becomes a character: its first one (emit: also in the code).
void string_to_char(ExprValue& v, bool emit);
// Releases the text of a constant string descriptor.
void release_text(ExprValue& v);

// A string-family expression; a character becomes a string. Returns the length.
std::int32_t parse_string(ExprValue& v);
// parse_string that must be constant; returns the length.
std::int32_t parse_const_string(ExprValue& v);
// The length of a constant string expression (its text is released).
std::int32_t const_string_length();
// A string value whose code stays (arguments, results).
void parse_string_value();
// A string-family expression; a string becomes its first character.
void parse_char(ExprValue& v);
void parse_char_value();
// A constant string copied into buffer; nothing stays in the code. Returns
// the length.
std::int32_t const_string_into(std::string& buffer);
// A declared string length: a constant 0..255.
std::int32_t parse_string_length();
// chrset(text) or tabset(text), the keyword being current.
void parse_set(bool is_tabset, ExprValue& v);
