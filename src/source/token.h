// The current token and the token codes every parser uses.
#pragma once

#include <cstdint>
#include <string>

// Token codes. The operator tokens are exactly 2..26 (the expression parser
// indexes its operator table by them); reserved words are 28..86.
enum TokenCode : std::int32_t {
  TK_INVALID = 0,
  TK_IDENT = 1,
  TK_LBRACKET = 2,
  TK_LPAREN = 3,
  TK_TILDE = 4,
  TK_NOT = 5,
  TK_MOD = 6,
  TK_SLASH = 7,
  TK_STAR = 8,
  TK_MINUS = 9,
  TK_PLUS = 10,
  TK_SHR = 11,
  TK_SHL = 12,
  TK_GT = 13,
  TK_GE = 14,
  TK_LE = 15,
  TK_LT = 16,
  TK_NE = 17,
  TK_EQ = 18,
  TK_AMP = 19,
  TK_CARET = 20,
  TK_BAR = 21,
  TK_IN = 22,
  TK_AND = 23,
  TK_OR = 24,
  TK_ASSIGN = 25,
  TK_COMMA = 26,
  TK_BY = 28,
  TK_DO = 29,
  TK_IF = 30,
  TK_ABS = 31,
  TK_ASC = 32,
  TK_CHR = 33,
  TK_DLL = 34,
  TK_END = 35,
  TK_FOR = 36,
  TK_IIF = 37,
  TK_MAX = 38,
  TK_MIN = 39,
  TK_STR = 40,
  TK_VAR = 41,
  TK_CASE = 42,
  TK_ELSE = 43,
  TK_GOTO = 44,
  TK_HALT = 45,
  TK_LOOP = 46,
  TK_MENU = 47,
  TK_PROC = 48,
  TK_WHEN = 49,
  TK_BREAK = 50,
  TK_COLOR = 51,
  TK_ENDDO = 52,
  TK_ENDIF = 53,
  TK_UNTIL = 54,
  TK_WHILE = 55,
  TK_BINARY = 56,
  TK_CFGINT = 57,
  TK_CFGSTR = 58,
  TK_CHRSET = 59,
  TK_CMDMAP = 60,
  TK_CONFIG = 61,
  TK_ELSEIF = 62,
  TK_ENDFOR = 63,
  TK_KEYDEF = 64,
  TK_LENGTH = 65,
  TK_PUBLIC = 66,
  TK_REPEAT = 67,
  TK_RETURN = 68,
  TK_SIZEOF = 69,
  TK_STRING = 70,
  TK_TABSET = 71,
  TK_DATADEF = 72,
  TK_ENDCASE = 73,
  TK_ENDLOOP = 74,
  TK_FORWARD = 75,
  TK_HELPDEF = 76,
  TK_INTEGER = 77,
  TK_KEYNAME = 78,
  TK_MENUBAR = 79,
  TK_CONSTANT = 80,
  TK_CONTINUE = 81,
  TK_ENDWHILE = 82,
  TK_REGISTER = 83,
  TK_ENDCONFIG = 84,
  TK_OTHERWISE = 85,
  TK_PROTECTED = 86,
  TK_DEFINED = 87,  // only while a #if condition is read
  TK_EOF = 89,
  TK_COLON = 90,
  TK_SEMICOLON = 91,
  TK_KEY_LITERAL = 92,
  TK_STRING_LITERAL = 93,
  TK_NUMBER = 94,
  TK_RPAREN = 95,
  TK_RBRACKET = 96,
  TK_DOT = 98,
  TK_DOTDOT = 99,
  TK_DOLLAR = 100,
  TK_HASH = 102,
};

constexpr int TOKEN_TEXT_MAX = 1024;  // characters, without the terminating NUL

// The current token (and, with the same layout, the saved one).
struct Token {
  char text[TOKEN_TEXT_MAX + 1] = {};
  std::int32_t length = 0;
  std::int32_t code = TK_EOF;
  std::int32_t value = 0;
  std::int32_t file_number = 0;
  std::int32_t line = 0;
  std::int32_t column = 0;
  std::int32_t source_index = 0;
};

// The current token, read by every parser and by the diagnostics for positions.
extern Token token;

// A source position for messages that point back at an earlier token.
struct SourcePos {
  int column = 0;
  int line = 0;
  int file = 0;
};
inline SourcePos token_pos() { return SourcePos{token.column, token.line, token.file_number}; }

// The list of every source file opened during the run (list files too); the
// index is the file number shown in "File: " lines.
int source_list_add(const std::string& name);
const std::string& source_file_name(int file_number);
int source_list_count();
void reset_source_list();
