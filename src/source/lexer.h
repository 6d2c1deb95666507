// The source reader and the lexer.
//
// Source files form a stack: the main file and the files it includes. The
// state of the file being read is the current one; an including file's state
// waits in its file slot until the included file ends, and reading then goes
// on right after the include. The lexer turns the characters into the
// current token and offers the helpers with which parsers demand a token.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "driver/files.h"
#include "source/token.h"

constexpr int SOURCE_BUFFER_SIZE = 4096;
constexpr int SOURCE_READ_SIZE = SOURCE_BUFFER_SIZE - 1;  // bytes stored from the second byte on
constexpr int END_OF_INPUT = 256;                         // current_char past the last byte
constexpr int IDENTIFIER_LIMIT = 64;                      // characters kept of a name
constexpr int NUMBER_TEXT_LIMIT = 33;                     // characters kept of a number

// The reading state of one source file.
struct SourceState {
  unsigned char buffer[SOURCE_BUFFER_SIZE] = {};
  int position = 1;         // index of the next byte to take
  int count = 0;            // bytes of the last read, stored from buffer[1]
  bool data_ended = false;  // the last read was short: no further read
  int current_char = 0;     // 0..255, or END_OF_INPUT
  bool at_end = false;      // the end of this file has been reached
  int file_number = 0;      // in the source file list
  int line = 1;
  int column = 0;                    // of current_char
  bool at_line_start = true;         // no token yet on this line
  bool saved_internal_mode = false;  // internal mode to restore when a file this one includes ends
  int slot = NO_SLOT;                // NO_SLOT once the file is closed
};

struct LexerState {
  // The file being read; it stays (at its end) after the main file ended.
  std::unique_ptr<SourceState> current;
  // The states of the including files, innermost last; each is also hung in
  // its file slot while it waits.
  std::vector<std::unique_ptr<SourceState>> including;
  // Set while the text of a false conditional is skipped: lexical errors are
  // not reported and a string literal ends at a line break.
  bool skipping = false;
  // Cleared while a directive's condition is read: invalid characters and
  // unknown underscore names pass silently.
  bool report_unknown_names = true;
  // Set while the name after #define is read: a name wrapped in "_" is taken
  // as written instead of as a named constant.
  bool keep_underscore_names = false;
  // Set while a #if condition is read: the lexical error of a token is held
  // back until it is known whether the token is compiled (the token after a
  // false condition is skipped text). A held report is made when the next
  // token is read, or dropped by lexer_drop_held_report.
  bool hold_reports = false;
  int held_message = -1;  // the MessageId held back, -1 for none
  int held_column = 0;
  int held_line = 0;
  int held_file = 0;
  Token saved;      // the token push_back_with_one hands out again
  int pending = 0;  // 2: a number 1 comes next, 1: the saved token comes next
};
extern LexerState lexer;
void reset_lexer();

// Opens name as the new current source file and reads its first character;
// returns the file slot. A failure to open is reported at (column, line) of
// file_number when line is not 0, else without position.
int open_source(int column, int line, int file_number, const std::string& name);
// Advances the reader by one character and returns it (END_OF_INPUT at the end).
int next_char();
// Reads the next token into the current token and returns its code.
int next_token();
// For a directive: the name that starts right at the reader (no blanks are
// skipped), into the token text with its first 64 characters kept; the code
// and position of the token stay. Returns the length, 0 when no name starts
// here.
int read_directive_name();
// Makes the report held back for the current token, if any.
void lexer_report_held();
// Forgets the report held back for the current token: it was skipped text.
void lexer_drop_held_report();
// Keeps the current token for later: the next two tokens delivered are the
// number 1 and then this token.
void push_back_with_one();
// After a token "<", "<=" or a key literal start: reads the key name up to
// the closing ">" into the token (code TK_KEY_LITERAL).
void read_key_literal();
// The rest of the current line, at most max - 1 characters (the rest of a
// longer line is dropped); the line break is consumed. Returns the length.
int read_line(int max, std::string& buffer);
// The current file has ended, or no source is open.
bool source_ended();
// For "$" lines: skips one blank or tab, then takes the rest of the line
// (at most 1,024 characters kept) into the token text; the line break stays.
void rest_of_line();
// Decodes one character of a string text at cursor (which advances, never
// beyond end); returns its code or -1 for an invalid escape.
int decode_escape(const char* end, const char*& cursor);

// Where the reader stands (for messages about the end of the input).
int reader_line();
int reader_column();
int reader_file_number();

// Expect helpers: each reads the next token when the current one is the
// expected one (returning 1), and otherwise reports (returning 0).
int expect_token(std::string_view what, int code);
int expect_identifier(std::string_view what);
int expect_keyword(int code);
int expect_punctuation(int code);
int expect_lparen();
int expect_rparen();
int expect_lbracket();
int expect_rbracket();
int expect_comma();
int expect_assign();
int report_expected(std::string_view what);

struct Symbol;
// The symbol the current identifier names when it is of this kind (the token
// is not consumed); otherwise reports "'name' type expected" and gives nullptr.
Symbol* expect_symbol_kind(std::string_view name, std::int32_t kind);
