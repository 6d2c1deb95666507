// String expressions, conversions between characters and strings, and the
// set constants.
#include "parser/strings.h"

#include <array>

#include "codegen/code_buffer.h"
#include "driver/diagnostics.h"
#include "source/lexer.h"
#include "source/numbers.h"
#include "symbols/builtin_tables.h"
#include "symbols/symbols.h"

void char_to_string(ExprValue& v, bool emit) {
  if (!is_char_type(v.type)) return;
  v.type = TYPE_STRING;
  v.length = 1;
  if (v.is_const != 0) {
    v.text.assign(1, static_cast<char>(v.value));
    v.owns_text = 1;
    if (emit) {
      code_rewind(v.start);
      emit_string_literal(1, v.text.data());
    }
  } else if (emit) {
    emit_char_to_temp();
  }
}

// The character in the accumulator becomes a one-character string in a fresh
// temporary (its code pushed, stored through STCHR). The temporary holds one
// character: nothing may be appended to it, so the in-temporary flag is left
// as it was.
void emit_char_to_temp() {
  const TempFlagKeeper keep_in_temporary(false);
  emit_push();
  emit_temp_addr(1);
  emit_op(OP_SWAP);
  emit_op(OP_STCHR);
  emit_byte(1);
}

void string_to_char(ExprValue& v, bool emit) {
  if (!is_string_type(v.type)) return;
  if (v.is_const != 0) {
    std::int32_t code = 0;
    if (v.text.empty())
      report_type_mismatch();
    else
      code = static_cast<unsigned char>(v.text[0]);
    release_text(v);
    v.value = code;
    v.type = TYPE_CHAR;
    v.length = 1;
    if (emit) {
      code_rewind(v.start);
      emit_literal(v.value);
    }
    return;
  }
  v.type = TYPE_CHAR;
  v.length = 1;
  if (emit) {
    emit_op(OP_INC);
    emit_op(OP_INC);
    emit_op(OP_LDCHR);
  }
}

void release_text(ExprValue& v) {
  if (v.type != TYPE_STRING || v.is_const == 0 || v.owns_text == 0) return;
  std::string().swap(v.text);
  v.value = 0;
  v.length = 0;
  v.owns_text = 0;
}

// string-expression: expression of the string family; a character becomes a string
std::int32_t parse_string(ExprValue& v) {
  const SourcePos pos = token_pos();
  v.length = 0;
  parse_expression(v);
  if (!is_string_family(v.type)) report_type_mismatch_at(pos.column, pos.line, pos.file);
  char_to_string(v, true);
  return v.length;
}

// constant-string: string-expression known while compiling
std::int32_t parse_const_string(ExprValue& v) {
  const SourcePos pos = token_pos();
  parse_string(v);
  if (v.is_const == 0) report_msg_at(pos, M_CONSTANT_STRING);
  return v.length;
}

std::int32_t const_string_length() {
  ExprValue v;
  const std::int32_t length = parse_const_string(v);
  release_text(v);
  return length;
}

// string-expression, its value left in the accumulator
void parse_string_value() {
  ExprValue v;
  parse_string(v);
  release_text(v);
}

// character-expression: expression of the string family, taken as one character
void parse_char(ExprValue& v) {
  const SourcePos pos = token_pos();
  parse_expression(v);
  if (!is_string_family(v.type)) report_type_mismatch_at(pos.column, pos.line, pos.file);
  string_to_char(v, true);
}

// character-expression, its value left in the accumulator
void parse_char_value() {
  ExprValue v;
  parse_char(v);
}

std::int32_t const_string_into(std::string& buffer) {
  const std::int32_t size = code_size();
  ExprValue v;
  const std::int32_t length = parse_const_string(v);
  buffer = v.is_const != 0 ? v.text : std::string();
  release_text(v);
  code_rewind(size);
  return v.is_const != 0 ? length : static_cast<std::int32_t>(buffer.size());
}

// string-length: constant 0..255
std::int32_t parse_string_length() {
  const SourcePos pos = token_pos();
  const std::int32_t length = parse_constant();
  if (length >= 0 && length <= 255) return length;
  report_msg_at(pos, M_INVALID_STRING_LENGTH);
  // Where errors do not end the run, storage is laid out for a length that fits.
  return length < 0 ? 0 : 255;
}

namespace {

constexpr std::int32_t COMMAND_CHRSET = builtin_code("ChrSet");  // builds a set from a text at run time

using Set = std::array<unsigned char, SET_BYTES>;

void set_member(Set& set, int c, bool add) {
  const auto bit = static_cast<unsigned char>(1u << (c % 8));
  auto& byte = set[static_cast<std::size_t>(c / 8)];
  byte = static_cast<unsigned char>(add ? (byte | bit) : (byte & ~bit));
}

// Characters and ranges a-z; a leading "~" makes the complement. Stops at
// the first fault, keeping what was built so far.
void build_chrset(const std::string& text, Set& set, const SourcePos& pos) {
  const char* cursor = text.data();
  const char* const end = text.data() + text.size();
  bool add = true;
  if (cursor < end && *cursor == '~') {
    set.fill(0xFF);
    add = false;
    ++cursor;
  }
  while (cursor < end) {
    const int c1 = decode_escape(end, cursor);
    int c2 = c1;
    if (cursor < end && *cursor == '-' && cursor + 1 < end) {
      ++cursor;
      c2 = decode_escape(end, cursor);
    }
    if (c1 < 0 || c2 < 0 || c2 < c1 || c2 > 255) {
      report_msg_at(pos, M_INVALID_CHARSET);
      return;
    }
    for (int c = c1; c <= c2; ++c) set_member(set, c, add);
  }
}

// Tab columns 1..255 separated by blanks.
void build_tabset(const std::string& text, Set& set, const SourcePos& pos) {
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    const std::int32_t column = convert_number(10, std::string_view(text).substr(i));
    const int used = numbers.digits_used;
    if (used == 0 || column < 1 || column > 255) {
      report_msg_at(pos, M_INVALID_TABSET);
      return;
    }
    set_member(set, column, true);
    i += static_cast<std::size_t>(used);
  }
}

}  // namespace

// chrset "(" text ")" | tabset "(" text ")"
void parse_set(bool is_tabset, ExprValue& v) {
  next_token();
  expect_lparen();
  const std::int32_t size = code_size();
  const SourcePos pos = token_pos();
  parse_string(v);
  v.start = size;
  if (v.is_const != 0) {
    const std::string text = v.text;
    release_text(v);
    code_rewind(size);
    Set set{};
    if (is_tabset)
      build_tabset(text, set, pos);
    else
      build_chrset(text, set, pos);
    expect_rparen();
    v.type = TYPE_STRING;
    v.needs_bool = 0;
    v.is_const = 1;
    v.length = SET_BYTES;
    v.text.assign(reinterpret_cast<const char*>(set.data()), set.size());
    v.owns_text = 1;
    emit_string_literal(SET_BYTES, set.data());
    return;
  }
  if (is_tabset) report_msg_at(pos, M_CONSTANT_STRING);
  // The set's temporary holds 32 characters: a concatenation must copy it
  // rather than append to it.
  {
    const TempFlagKeeper keep_in_temporary(false);
    emit_push();
    emit_temp_addr(SET_BYTES);
    emit_op(OP_SWAP);
    emit_op(OP_PUSHSTR);
    emit_command(COMMAND_CHRSET);
  }
  expect_rparen();
  v.type = TYPE_STRING;
  v.length = SET_BYTES;
}
