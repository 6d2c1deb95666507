#include "source/lexer.h"

#include <cstring>
#include <limits>

#include "driver/diagnostics.h"
#include "driver/options.h"
#include "output/debug_sources.h"
#include "platform/file_search.h"
#include "platform/paths.h"
#include "source/numbers.h"
#include "symbols/builtins.h"
#include "symbols/reserved_words.h"
#include "symbols/symbols.h"

constinit LexerState lexer;

void reset_lexer() { lexer = {}; }

namespace {

// --- Character classes ---

enum CharClass : std::uint8_t {
  CL_INVALID,
  CL_BLANK,
  CL_BREAK,
  CL_LETTER,  // and "_"
  CL_DIGIT,
  CL_SINGLE,  // a one-character token
  CL_EQUAL,
  CL_DOT,
  CL_GREATER,
  CL_LESS,
  CL_SLASH,
  CL_QUOTE,
  CL_END,
};

struct TokenText {
  std::string_view text;
  std::int32_t code;
};

// clang-format off
constexpr TokenText SINGLE_TOKENS[] = {
    {"&", TK_AMP},   {"^", TK_CARET},    {",", TK_COMMA},     {"#", TK_HASH},
    {"$", TK_DOLLAR}, {":", TK_COLON},   {"[", TK_LBRACKET},  {"(", TK_LPAREN},
    {"-", TK_MINUS}, {"+", TK_PLUS},     {"]", TK_RBRACKET},  {")", TK_RPAREN},
    {";", TK_SEMICOLON}, {"~", TK_TILDE}, {"|", TK_BAR},      {"*", TK_STAR},
};
// The tokens of "=", ".", ">", "<" and "/", alone or with a second character.
constexpr TokenText PAIR_TOKENS[] = {
    {"=", TK_ASSIGN}, {"==", TK_EQ}, {".", TK_DOT}, {"..", TK_DOTDOT}, {">", TK_GT}, {">=", TK_GE},
    {"<", TK_LT},     {"<=", TK_LE}, {"<>", TK_NE}, {"/", TK_SLASH},
};
// clang-format on

struct CharTable {
  CharClass cls[END_OF_INPUT + 1];
  std::int32_t single[256];  // token code of a one-character token
};

constexpr void set_class(CharTable& t, std::string_view chars, CharClass cls) {
  for (char c : chars) t.cls[static_cast<unsigned char>(c)] = cls;
}

constexpr CharTable make_char_table() {
  CharTable t{};
  for (auto& c : t.cls) c = CL_INVALID;
  for (auto& s : t.single) s = TK_INVALID;
  set_class(t, "\t\f\x1a ", CL_BLANK);
  set_class(t, "\r\n", CL_BREAK);
  set_class(t, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_", CL_LETTER);
  set_class(t, "0123456789", CL_DIGIT);
  for (const auto& s : SINGLE_TOKENS) {
    auto c = static_cast<unsigned char>(s.text[0]);
    t.cls[c] = CL_SINGLE;
    t.single[c] = s.code;
  }
  set_class(t, "=", CL_EQUAL);
  set_class(t, ".", CL_DOT);
  set_class(t, ">", CL_GREATER);
  set_class(t, "<", CL_LESS);
  set_class(t, "/", CL_SLASH);
  set_class(t, "\"'", CL_QUOTE);
  t.cls[END_OF_INPUT] = CL_END;
  return t;
}
constexpr CharTable CHARS = make_char_table();

CharClass char_class(int c) { return CHARS.cls[c]; }
static_assert(CL_DIGIT == CL_LETTER + 1);
bool is_name_char(int c) { return static_cast<unsigned>(char_class(c) - CL_LETTER) <= 1u; }
bool is_line_end(int c) { return c == '\r' || c == '\n' || c == END_OF_INPUT; }

// --- The reader ---

SourceState& src() { return *lexer.current; }

// Columns only place messages: one beyond the counter's range stays at its top.
void advance_column(SourceState& s) {
  if (s.column < std::numeric_limits<int>::max()) s.column++;
}
int current_char() { return lexer.current ? lexer.current->current_char : END_OF_INPUT; }

// Moves to the next character. Within the buffer this is a few instructions;
// only a refill, the end of a file or a closed source take next_char's long
// road. A byte left in the buffer means the file is still open: a file is
// closed only after a read found nothing more.
inline int advance() {
  SourceState* s = lexer.current.get();
  if (s != nullptr && s->position <= s->count) {
    advance_column(*s);
    s->current_char = s->buffer[s->position++];
    return s->current_char;
  }
  return next_char();
}

// Steps over the buffered bytes after the current character for which keep
// holds (keep may store each byte it is shown), as single steps would,
// leaving the reader on the last of them. The caller's next advance takes
// the first byte that does not hold, or refills the buffer and goes on.
template <class Keep>
void skip_buffered(SourceState& s, Keep keep) {
  const unsigned char* const start = s.buffer + s.position;
  const unsigned char* const end = s.buffer + s.count + 1;
  const unsigned char* p = start;
  while (p < end && keep(*p)) ++p;
  if (p == start) return;
  const int run = static_cast<int>(p - start);
  s.position += run;
  s.column = s.column > std::numeric_limits<int>::max() - run ? std::numeric_limits<int>::max() : s.column + run;
  s.current_char = p[-1];
}

bool fill_buffer(SourceState& s) {
  if (s.data_ended) return false;
  std::size_t n = read_slot(SOURCE_READ_SIZE, s.buffer + 1, s.slot);
  if (n > static_cast<std::size_t>(SOURCE_READ_SIZE)) n = 0;
  s.count = static_cast<int>(n);
  s.position = 1;
  if (n < static_cast<std::size_t>(SOURCE_READ_SIZE)) s.data_ended = true;
  return n != 0;
}

// Closes the current file; reading goes on in the including file exactly
// where it stood. After the main file nothing is restored.
void pop_source() {
  if (!lexer.current || lexer.current->slot == NO_SLOT) {
    report_msg(M_INTERNAL_INCLUDE);
    return;
  }
  // Closing also lowers top_slot, so the next file takes this one's place.
  close_slot(lexer.current->slot);
  lexer.current->slot = NO_SLOT;
  if (lexer.including.empty()) return;
  lexer.current = std::move(lexer.including.back());
  lexer.including.pop_back();
  if (lexer.current->slot >= 0 && lexer.current->slot < SLOT_COUNT) files.slots[lexer.current->slot].source = nullptr;
  debug_pop_source();
  driver.internal_mode = lexer.current->saved_internal_mode;
}

// On a line break: takes CR, LF or CR LF and counts one line, unless the
// file ended meanwhile (the including file's position is then already right).
void skip_line_break() {
  const SourceState* before = lexer.current.get();
  if (current_char() == '\r') {
    advance();
    if (lexer.current.get() != before) return;
  }
  if (current_char() == '\n') {
    advance();
    if (lexer.current.get() != before) return;
  }
  SourceState& s = src();
  if (s.line == std::numeric_limits<int>::max())
    report_msg(M_SOURCE_TOO_LONG);
  else
    s.line++;
  s.at_line_start = true;
  s.column = 1;
}

void skip_blanks_and_breaks() {
  for (;;) {
    CharClass c = char_class(current_char());
    if (c == CL_BLANK) {
      skip_buffered(src(), [](unsigned char b) { return char_class(b) == CL_BLANK; });
      advance();
    } else if (c == CL_BREAK) {
      skip_line_break();
    } else {
      return;
    }
  }
}

// The name recorded for the debugger: the opened file itself, as a full name,
// with its own time stamp. Only the debugger information reads them, so
// without it the numbering alone is kept: finding the stamp costs status
// calls and a read of the time-zone rules.
void record_debug_source(const std::string& name) {
  if (!options().want_debug_info) {
    debug_add_source(0, 0, name);
    return;
  }
  std::string resolved = name;
  if (!resolved.empty() && !path_has_extension(resolved) && resolved.back() != '.') resolved += '.';
  resolve_name(false, EXT_SOURCE, "", resolved);
  FoundEntry found;
  if (!os_find_file(resolved, found)) found = {};
  debug_add_source(found.dos_time, found.dos_date, resolved);
}

// --- Tokens ---

void set_text(std::string_view text) {
  std::size_t n = text.size() < TOKEN_TEXT_MAX ? text.size() : TOKEN_TEXT_MAX;
  std::memcpy(token.text, text.data(), n);
  token.text[n] = 0;
  token.length = static_cast<std::int32_t>(n);
}

// Collects name characters into the token text, keeping at most limit of them.
// A name that ends inside the buffer, nearly every name, is measured with one
// pointer run and copied at once; one that reaches the buffer's end goes on
// byte by byte through refills.
void collect_name(int limit) {
  int n = 0;
  SourceState* s = lexer.current.get();
  if (s != nullptr && is_name_char(s->current_char)) {
    const unsigned char* const start = s->buffer + s->position;
    const unsigned char* const end = s->buffer + s->count + 1;
    const unsigned char* p = start;
    while (p < end && is_name_char(*p)) ++p;
    if (p < end) {
      token.text[n++] = static_cast<char>(s->current_char);
      const int rest = static_cast<int>(p - start);
      const int kept = rest < limit - n ? rest : limit - n;
      std::memcpy(token.text + n, start, static_cast<std::size_t>(kept));
      n += kept;
      // The reader moves onto the character after the name, as single
      // steps would leave it.
      const int steps = rest + 1;
      s->position += steps;
      s->column =
          s->column > std::numeric_limits<int>::max() - steps ? std::numeric_limits<int>::max() : s->column + steps;
      s->current_char = *p;
      token.text[n] = 0;
      token.length = n;
      return;
    }
  }
  while (s != nullptr && is_name_char(s->current_char)) {
    if (n < limit) token.text[n++] = static_cast<char>(s->current_char);
    // The rest of the name as far as the buffer holds it, in one pass.
    skip_buffered(*s, [&n, limit](unsigned char b) {
      if (!is_name_char(b)) return false;
      if (n < limit) token.text[n++] = static_cast<char>(b);
      return true;
    });
    advance();
    s = lexer.current.get();
  }
  token.text[n] = 0;
  token.length = n;
}

// A name wrapped in "_": a declared symbol of that name (a -d or #define
// name, or a predefined one) stays an identifier; any other is a named
// constant.
void underscore_name() {
  if (lexer.keep_underscore_names ||
      lookup_symbol(std::string_view(token.text, static_cast<std::size_t>(token.length))) != nullptr) {
    token.code = TK_IDENT;
    token.value = 0;
    return;
  }
  underscore_constant();
}

void read_identifier() {
  collect_name(IDENTIFIER_LIMIT);
  token.value = 0;
  std::string_view name(token.text, static_cast<std::size_t>(token.length));
  if (name.front() == '_' && name.back() == '_') {
    underscore_name();
    return;
  }
  int code = reserved_word_code(name);
  token.code = code != 0 ? code : TK_IDENT;
}

// A lexical error of the current token: reported, or held back while a
// #if condition is read.
void lexical_error(MessageId id) {
  if (!lexer.hold_reports) {
    report_msg(id);
    return;
  }
  if (lexer.held_message >= 0) return;
  lexer.held_message = id;
  lexer.held_column = token.column;
  lexer.held_line = token.line;
  lexer.held_file = token.file_number;
}

void read_number() {
  collect_name(NUMBER_TEXT_LIMIT);
  std::string_view text(token.text, static_cast<std::size_t>(token.length));
  if (lexer.skipping || lexer.hold_reports) {
    token.value = convert_number(0, text);
    if (!lexer.skipping && static_cast<std::size_t>(numbers.digits_used) != text.size())
      lexical_error(M_INVALID_NUMBER);
  } else {
    token.value = parse_number(text);
  }
  token.code = TK_NUMBER;
  token.length = 0;
}

void read_string_literal() {
  const int delimiter = current_char();
  advance();
  int n = 0;
  bool too_long = false;
  for (;;) {
    int c = current_char();
    if (c == delimiter) {
      advance();
      break;
    }
    if (is_line_end(c)) {
      if (!lexer.skipping && !too_long) lexical_error(M_STRING_NOT_TERMINATED);
      break;
    }
    if (n < TOKEN_TEXT_MAX - 1 || (lexer.skipping && n < TOKEN_TEXT_MAX)) {
      token.text[n++] = static_cast<char>(c);
      // The plain characters that follow, as far as the buffer holds them.
      skip_buffered(src(), [&n, delimiter](unsigned char b) {
        if (n >= TOKEN_TEXT_MAX - 1 || b == delimiter || b == '\r' || b == '\n') return false;
        token.text[n++] = static_cast<char>(b);
        return true;
      });
    } else if (!lexer.skipping && !too_long) {
      lexical_error(M_STRING_NOT_TERMINATED);
      too_long = true;
    }
    advance();
  }
  token.text[n] = 0;
  token.length = n;
  token.code = TK_STRING_LITERAL;
}

// The reader position becomes the token's, for a message about the end of input.
void place_token_at_reader() {
  token.file_number = reader_file_number();
  token.line = reader_line();
  token.column = reader_column();
}

void skip_block_comment(int line, int column) {
  advance();  // the "*"
  for (;;) {
    int c = current_char();
    if (c == END_OF_INPUT) {
      place_token_at_reader();
      report_unexpected_eof_in("comment", line, column);
      return;
    }
    if (c == '\r' || c == '\n') {
      skip_line_break();
      continue;
    }
    advance();
    if (c == '*' && current_char() == '/') {
      advance();
      return;
    }
  }
}

void skip_line_comment() {
  while (!is_line_end(current_char())) {
    skip_buffered(src(), [](unsigned char b) { return b != '\r' && b != '\n'; });
    advance();
  }
}

// A token of one character, or of two when the second is `second`.
int pair_token(int first, int single_code, int second, int double_code) {
  advance();
  if (current_char() == second) {
    advance();
    char text[2] = {static_cast<char>(first), static_cast<char>(second)};
    set_text(std::string_view(text, 2));
    return double_code;
  }
  char text = static_cast<char>(first);
  set_text(std::string_view(&text, 1));
  return single_code;
}

int invalid_character(int c) {
  char text = static_cast<char>(c);
  set_text(std::string_view(&text, 1));
  token.code = TK_INVALID;
  // The character is shown as text: a NUL byte shows as nothing between the
  // quotes rather than reaching the console.
  if (lexer.report_unknown_names && !lexer.skipping)
    report_msg(M_INVALID_CHARACTER, std::string_view(token.text, c == 0 ? 0 : 1), static_cast<std::int32_t>(c));
  advance();
  return TK_INVALID;
}

// Reads one token; comments give -1 so that scanning resumes.
int scan_token() {
  const int c = current_char();
  switch (char_class(c)) {
    case CL_LETTER: read_identifier(); return token.code;
    case CL_DIGIT: read_number(); return TK_NUMBER;
    case CL_SINGLE: {
      char text = static_cast<char>(c);
      set_text(std::string_view(&text, 1));
      advance();
      return CHARS.single[c];
    }
    case CL_EQUAL: return pair_token('=', TK_ASSIGN, '=', TK_EQ);
    case CL_DOT: return pair_token('.', TK_DOT, '.', TK_DOTDOT);
    case CL_GREATER: return pair_token('>', TK_GT, '=', TK_GE);
    case CL_LESS:
      if (src().at_line_start) {
        set_text("<");
        advance();
        return TK_KEY_LITERAL;
      }
      advance();
      if (current_char() == '=') {
        set_text("<=");
        advance();
        return TK_LE;
      }
      if (current_char() == '>') {
        set_text("<>");
        advance();
        return TK_NE;
      }
      set_text("<");
      return TK_LT;
    case CL_SLASH:
      advance();
      if (current_char() == '*') {
        skip_block_comment(token.line, token.column);
        return -1;
      }
      if (current_char() == '/') {
        skip_line_comment();
        return -1;
      }
      set_text("/");
      return TK_SLASH;
    case CL_QUOTE: read_string_literal(); return TK_STRING_LITERAL;
    case CL_END: set_text(""); return TK_EOF;
    default: return invalid_character(c);
  }
}

}  // namespace

int open_source(int column, int line, int file_number, const std::string& name) {
  if (lexer.current) lexer.current->saved_internal_mode = driver.internal_mode;
  int slot = line != 0 ? open_file_at(column, line, file_number, 'r', name) : open_file('r', name);
  if (slot < 0) return slot;  // only when failures are not fatal
  record_debug_source(name);
  int number = source_list_add(name);

  auto state = std::make_unique<SourceState>();
  state->slot = slot;
  state->file_number = number;
  if (lexer.current && lexer.current->slot != NO_SLOT) {
    if (lexer.current->slot >= 0 && lexer.current->slot < SLOT_COUNT)
      files.slots[lexer.current->slot].source = lexer.current.get();
    lexer.including.push_back(std::move(lexer.current));
  }
  lexer.current = std::move(state);
  token.file_number = number;
  token.line = 1;
  token.column = 0;

  driver.internal_mode = options().force_internal || path_extension_is(name, EXT_INTERNAL_SOURCE);
  advance();
  return slot;
}

int next_char() {
  if (!lexer.current || lexer.current->slot == NO_SLOT) return END_OF_INPUT;
  SourceState& s = src();
  if (s.position > s.count && !fill_buffer(s)) {
    s.current_char = END_OF_INPUT;
    s.at_end = true;
    advance_column(s);
    pop_source();
    return current_char();
  }
  s.current_char = s.buffer[s.position++];
  advance_column(s);
  return s.current_char;
}

int next_token() {
  if (lexer.pending == 2) {
    token.code = TK_NUMBER;
    token.value = 1;
    token.length = 0;
    token.text[0] = 0;
    lexer.pending = 1;
    return TK_NUMBER;
  }
  if (lexer.pending == 1) {
    token = lexer.saved;
    lexer.pending = 0;
    return token.code;
  }
  if (lexer.held_message >= 0) lexer_report_held();
  if (!lexer.current) {
    set_text("");
    token.code = TK_EOF;
    return TK_EOF;
  }
  int code;
  do {
    skip_blanks_and_breaks();
    // Skipping may have ended an included file: the reader is read afresh.
    const SourceState& s = src();
    token.file_number = s.file_number;
    token.line = s.line;
    token.column = s.column;
    token.source_index = debug_current_source();
    token.value = 0;
    code = scan_token();
  } while (code < 0);
  token.code = code;
  src().at_line_start = false;
  return code;
}

int read_directive_name() {
  collect_name(IDENTIFIER_LIMIT);
  return token.length;
}

void lexer_report_held() {
  if (lexer.held_message < 0) return;
  const auto id = static_cast<MessageId>(lexer.held_message);
  lexer.held_message = -1;
  report_msg_at(lexer.held_column, lexer.held_line, lexer.held_file, id);
}

void lexer_drop_held_report() { lexer.held_message = -1; }

void push_back_with_one() {
  lexer.saved = token;
  lexer.pending = 2;
}

void read_key_literal() {
  int n = 0;
  if (token.code == TK_LE) token.text[n++] = '=';
  for (;;) {
    int c = current_char();
    if (c == '>' && n > 0) {
      advance();
      break;
    }
    if (is_line_end(c) || n >= TOKEN_TEXT_MAX - 1) {
      if (!lexer.skipping) report_msg(M_KEY_NOT_CLOSED);
      if (is_line_end(c)) break;
      // Only while skipping (or when messages do not end the run): the rest
      // of an overlong name is dropped up to its ">".
      while (!is_line_end(current_char()) && current_char() != '>') advance();
      if (current_char() == '>') advance();
      break;
    }
    token.text[n++] = static_cast<char>(c);
    advance();
  }
  token.text[n] = 0;
  token.length = n;
  token.code = TK_KEY_LITERAL;
}

int read_line(int max, std::string& buffer) {
  buffer.clear();
  while (!is_line_end(current_char())) {
    if (static_cast<int>(buffer.size()) < max - 1) buffer.push_back(static_cast<char>(current_char()));
    advance();
  }
  if (current_char() != END_OF_INPUT) skip_line_break();
  return static_cast<int>(buffer.size());
}

bool source_ended() { return !lexer.current || lexer.current->at_end; }

void rest_of_line() {
  if (current_char() == ' ' || current_char() == '\t') advance();
  int n = 0;
  while (!is_line_end(current_char())) {
    if (n < TOKEN_TEXT_MAX) token.text[n++] = static_cast<char>(current_char());
    advance();
  }
  token.text[n] = 0;
  token.length = n;
}

int decode_escape(const char* end, const char*& cursor) {
  if (cursor >= end) return -1;
  const char c = *cursor++;
  if (c != '\\') return static_cast<unsigned char>(c);
  if (cursor >= end) return -1;
  const char written = *cursor++;
  const char letter = written >= 'A' && written <= 'Z' ? static_cast<char>(written + 32) : written;
  static constexpr std::string_view LETTERS = "dxoxxxxabtnvfr";
  const std::size_t at = LETTERS.find(letter);
  // Anything else after the backslash stands for itself, in its own case.
  if (at == std::string_view::npos || letter == 0) return static_cast<unsigned char>(written);
  if (at >= 7) return static_cast<int>(at);
  const int base = at == 0 ? 10 : at == 1 ? 16 : 8;
  const int digits = base == 16 ? 2 : 3;
  const std::size_t available = static_cast<std::size_t>(end - cursor);
  numbers.digits_limit = digits;
  std::int32_t value = convert_number(base, std::string_view(cursor, available < 3 ? available : 3));
  cursor += numbers.digits_used;
  return numbers.digits_used < digits ? -1 : value;
}

int reader_line() { return lexer.current ? lexer.current->line : 0; }
int reader_column() { return lexer.current ? lexer.current->column : 0; }
int reader_file_number() { return lexer.current ? lexer.current->file_number : 0; }

// --- Expect helpers ---

int expect_token(std::string_view what, int code) {
  if (token.code == code) {
    next_token();
    return 1;
  }
  report_msg(M_EXPECTED, what);
  return 0;
}

int expect_identifier(std::string_view what) {
  if (token.code == TK_IDENT) {
    next_token();
    return 1;
  }
  std::string text(what);
  text += " identifier";
  report_msg(M_EXPECTED, text);
  return 0;
}

int expect_keyword(int code) {
  if (token.code == code) {
    next_token();
    return 1;
  }
  std::string_view word = reserved_word_text(code);
  if (token.code == TK_EOF)
    report_msg(M_UNEXPECTED_EOF);
  else if (word.empty())
    report_msg(M_INTERNAL_UNKNOWN_KEYWORD);
  else
    report_msg(M_KEYWORD_EXPECTED, word);
  return 0;
}

namespace {
// The text that produces a punctuation code.
std::string_view punctuation_text(int code) {
  for (const auto& t : SINGLE_TOKENS)
    if (t.code == code) return t.text;
  for (const auto& t : PAIR_TOKENS)
    if (t.code == code) return t.text;
  return "?";
}
}  // namespace

int expect_punctuation(int code) {
  if (token.code == code) {
    next_token();
    return 1;
  }
  std::string text = "'";
  text += punctuation_text(code);
  text += "'";
  report_msg(M_EXPECTED, text);
  return 0;
}

int expect_lparen() { return expect_punctuation(TK_LPAREN); }
int expect_rparen() { return expect_punctuation(TK_RPAREN); }
int expect_lbracket() { return expect_punctuation(TK_LBRACKET); }
int expect_rbracket() { return expect_punctuation(TK_RBRACKET); }
int expect_comma() { return expect_punctuation(TK_COMMA); }
int expect_assign() { return expect_punctuation(TK_ASSIGN); }

int report_expected(std::string_view what) { return report_msg(M_EXPECTED, what); }

Symbol* expect_symbol_kind(std::string_view name, std::int32_t kind) {
  Symbol* symbol = nullptr;
  if (token.code == TK_IDENT)
    symbol = lookup_symbol(std::string_view(token.text, static_cast<std::size_t>(token.length)));
  if (symbol != nullptr && symbol->kind == kind) return symbol;
  report_msg(M_TYPE_EXPECTED, name);
  return nullptr;
}
