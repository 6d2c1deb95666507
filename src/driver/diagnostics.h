// Console output, the message formatter and numbered diagnostics.
//
// Every line the compiler prints passes through here, so that the banner,
// the open "File: "/progress line and the message limit are handled in one
// place. Reports never return errors to their callers: a fatal code ends the
// run through finish().
#pragma once

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

#include "source/token.h"

enum MessageId : std::uint16_t {
#define MSG(id, code, text) id,
#include "driver/messages.def"
#undef MSG
  M_COUNT
};

// The code and the format text of one row of the message table.
int message_code(MessageId id);
std::string_view message_format(MessageId id);

constexpr int MESSAGE_LIMIT = 256;
constexpr int SWITCH_COUNT = 17;  // index 0 is never used

struct ConsoleState {
  bool banner_done = false;
  bool line_open = false;
  int report_level = 2;  // 2 normal, 1 lenient (errors shown as warnings, never fatal)
  int error_count = 0;
  int message_count = 0;
  int shown_file = 0;
  int exit_level = 0;
  bool warning_switch_off[SWITCH_COUNT] = {};
  // Where output goes: standard output, or this string when set (tests).
  std::string* sink = nullptr;
  // Where answers come from: standard input, or this stream when set (tests).
  std::FILE* input = nullptr;
};
extern ConsoleState console;
void reset_console();

// --- Console output; each prints the banner first if it is still due. ---
void put_char(char c);
void put_text(std::string_view text);
void new_line();
void put_line(std::string_view text);
void continue_text(std::string_view text);
void continue_line(std::string_view text);
void progress_dot();
void show_file_line(int file_number);
void flush_console();
// Flushes the console; false when any console output so far failed.
bool console_flushed();
// The last flush and close of standard output at the end of the process;
// false when it or any earlier console output failed.
bool close_console();

// --- Formatting ---
// One argument of format_message: a text, a number or a character.
struct FormatArg {
  enum Kind : std::uint8_t { FA_TEXT, FA_NUMBER };
  Kind kind;
  std::string_view text;
  std::int32_t number = 0;
  FormatArg(std::string_view t) : kind(FA_TEXT), text(t) {}
  FormatArg(const char* t) : kind(FA_TEXT), text(t) {}
  FormatArg(const std::string& t) : kind(FA_TEXT), text(t) {}
  FormatArg(std::int32_t n) : kind(FA_NUMBER), number(n) {}
  FormatArg(std::uint32_t n) : kind(FA_NUMBER), number(static_cast<std::int32_t>(n)) {}
  FormatArg(char c) : kind(FA_NUMBER), number(static_cast<unsigned char>(c)) {}
};

// The formatted text; it grows as needed, so no text is ever cut.
std::string format_message_list(std::string_view format, std::initializer_list<FormatArg> args);
template <class... A>
std::string format_message(std::string_view format, const A&... args) {
  return format_message_list(format, {FormatArg(args)...});
}

// --- Reporting (all return 0) ---
int report_at(std::string_view text, int column, int line, int file_number, int code);
int report(std::string_view text, int code);         // at the current token
int report_global(std::string_view text, int code);  // without a position
int report_internal(std::string_view text);          // code 347 at the current token

// Table-driven forms: the row's code, its text formatted with the arguments.
template <class... A>
int report_msg(MessageId id, const A&... args) {
  return report(format_message(message_format(id), args...), message_code(id));
}
template <class... A>
int report_msg_at(int column, int line, int file_number, MessageId id, const A&... args) {
  return report_at(format_message(message_format(id), args...), column, line, file_number, message_code(id));
}
template <class... A>
int report_msg_at(const SourcePos& at, MessageId id, const A&... args) {
  return report_msg_at(at.column, at.line, at.file, id, args...);
}
template <class... A>
int report_msg_global(MessageId id, const A&... args) {
  return report_global(format_message(message_format(id), args...), message_code(id));
}

// Fixed-text shortcuts at the current token.
int report_syntax_error();  // 346 on an invalid character, 326 at the end of input
int report_invalid_character();
int report_unexpected_eof_in(std::string_view construct, int line, int column);
int report_type_mismatch();
int report_undefined_symbol(std::string_view name);
int report_unknown_keyword(std::string_view name);
int report_macro_too_long();
int report_out_of_memory();  // without position
// ... and at a given position.
int report_string_truncated_at(int column, int line, int file_number);
int report_duplicate_identifier_at(std::string_view name, int column, int line, int file_number);
int report_duplicate_key_at(int column, int line, int file_number);
int report_reserved_keyword_at(std::string_view name, int column, int line, int file_number);
int report_redeclaration_at(std::string_view name, int column, int line, int file_number);
int report_type_mismatch_at(int column, int line, int file_number);
int report_undefined_symbol_at(std::string_view name, int column, int line, int file_number);

// Switch index of a note or warning code (0 when it has none), and lookup by name.
int switch_index_of_code(int code);
int switch_index_of_name(std::string_view name);

// The body of the #warning directive: a switch name and a constant value.
void set_warning_switch();

// --- Prompts ---
// Reads one answer of at most max - 1 characters; the rest of a longer line
// is discarded. Returns its length, 0 for an empty answer or end of input.
int prompt_line(int max, std::string& buffer, std::string_view prompt);
// Offers target as default in square brackets; 1 when an answer replaced it.
int prompt_default(std::string& target, std::string_view prompt);
