#include "source/preprocessor.h"

#include <array>
#include <cstring>

#include "driver/diagnostics.h"
#include "driver/files.h"
#include "parser/declarations.h"
#include "parser/expressions.h"
#include "parser/procedures.h"
#include "source/lexer.h"
#include "symbols/reserved_words.h"
#include "symbols/symbols.h"

PreprocessorState preprocessor;

void reset_preprocessor() { preprocessor = {}; }

namespace {

constexpr std::array<std::string_view, DIR_COUNT> DIRECTIVE_NAMES = {
    "include", "define", "ifdef", "ifndef",  "ifexist", "ifnexist", "if",
    "else",    "endif",  "error", "warning", "warn",    "message",
};

// The token's text as the messages show it: a number keeps the digits it
// was written with.
std::string_view token_written() { return std::string_view(token.text, std::strlen(token.text)); }

struct HashPos {
  int column;
  int line;
  int file;
};

// Conditions are read without reporting unknown names, so that a name that
// only some builds declare can be asked about; the skipped text and the
// token after the condition are read the same way.
class QuietNames {
 public:
  QuietNames() : saved_(lexer.report_unknown_names) { lexer.report_unknown_names = false; }
  ~QuietNames() { lexer.report_unknown_names = saved_; }
  QuietNames(const QuietNames&) = delete;
  QuietNames& operator=(const QuietNames&) = delete;

 private:
  bool saved_;
};

// A true condition opens a block that is compiled; a false one is skipped.
void enter_conditional(bool holds, bool read_next, const HashPos& at) {
  if (holds) {
    if (read_next) next_token();
    ++preprocessor.if_depth;
  } else {
    skip_conditional(true, at.column, at.line);
  }
}

void include_file() {
  next_token();
  // A file that cannot be opened is reported where its name begins.
  const HashPos name_at{token.column, token.line, token.file_number};
  std::string name;
  if (read_file_name(true, name) == 0) {
    if (token.code != TK_EOF) next_token();
    return;
  }
  // The name's last token is still current, so nothing of this file is read
  // before the included one takes over.
  open_source(name_at.column, name_at.line, name_at.file, name);
  next_token();
}

void define_constant() {
  // The name is taken as written, even when it is wrapped in "_".
  lexer.keep_underscore_names = true;
  next_token();
  lexer.keep_underscore_names = false;
  declare_constants(true);
}

void if_defined(bool negate, const HashPos& at) {
  QuietNames quiet;
  next_token();
  const bool declared =
      token.code == TK_IDENT && lookup_symbol(std::string_view(token.text, static_cast<std::size_t>(token.length)));
  enter_conditional(declared != negate, true, at);
}

void if_exists(bool negate, const HashPos& at) {
  QuietNames quiet;
  next_token();
  std::string name;
  const bool exists = read_file_name(true, name) != 0 && file_exists(name) != 0;
  enter_conditional(exists != negate, true, at);
}

void if_expression(const HashPos& at) {
  QuietNames quiet;
  reserved_add_defined();
  // The expression reads one token past its end: when the condition is
  // false, that token is skipped text and its lexical error is no error.
  lexer.hold_reports = true;
  next_token();
  const std::int32_t value = parse_constant();
  lexer.hold_reports = false;
  reserved_remove_defined();
  if (value != 0)
    lexer_report_held();
  else
    lexer_drop_held_report();
  enter_conditional(value != 0, false, at);
}

void else_part(const HashPos& at) {
  // Checked before skipping, so that a stray #else is reported where it
  // stands rather than at the end of the input.
  if (preprocessor.if_depth == 0) {
    report_msg_at(at.column, at.line, at.file, M_NO_IF);
    next_token();
    return;
  }
  skip_conditional(false, at.column, at.line);
  --preprocessor.if_depth;
}

void end_conditional(const HashPos& at) {
  if (preprocessor.if_depth > 0)
    --preprocessor.if_depth;
  else
    report_msg_at(at.column, at.line, at.file, M_UNMATCHED_IF);
  next_token();
}

// #error, #warn and #message: the next token's text, reported there.
void message_directive(MessageId id) {
  next_token();
  report_msg(id, token_written());
  next_token();
}

void unknown_directive(std::string_view name, const HashPos& at) {
  report_msg_at(at.column, at.line, at.file, M_UNKNOWN_DIRECTIVE_NOTE, name);
  // The token is still the "#": the syntax error points at it.
  report_syntax_error();
  next_token();
}

}  // namespace

int directive_index(std::string_view name) {
  for (std::size_t i = 0; i < DIRECTIVE_NAMES.size(); ++i)
    if (compare_names(name, DIRECTIVE_NAMES[i]) == 0) return static_cast<int>(i);
  return DIR_UNKNOWN;
}

int handle_directive() {
  const HashPos at{token.column, token.line, token.file_number};
  // The name follows the "#" directly; a "#" that ended an included file has
  // none, whatever the including file goes on with.
  if (reader_file_number() == at.file && read_directive_name() > 0) {
    // The name is the current token now: skipping goes on after it.
    token.code = TK_IDENT;
  } else {
    token.text[0] = 0;
    token.length = 0;
  }
  const std::string name(token.text, static_cast<std::size_t>(token.length));
  switch (directive_index(name)) {
    case DIR_INCLUDE: include_file(); break;
    case DIR_DEFINE: define_constant(); break;
    case DIR_IFDEF: if_defined(false, at); break;
    case DIR_IFNDEF: if_defined(true, at); break;
    case DIR_IFEXIST: if_exists(false, at); break;
    case DIR_IFNEXIST: if_exists(true, at); break;
    case DIR_IF: if_expression(at); break;
    case DIR_ELSE: else_part(at); break;
    case DIR_ENDIF: end_conditional(at); break;
    case DIR_ERROR: message_directive(M_ERROR_DIRECTIVE); break;
    case DIR_WARNING: set_warning_switch(); break;
    case DIR_WARN: message_directive(M_WARN_DIRECTIVE); break;
    case DIR_MESSAGE: message_directive(M_MESSAGE_DIRECTIVE); break;
    default: unknown_directive(name, at); break;
  }
  return 0;
}

void skip_conditional(bool stop_at_else, int column, int line) {
  const bool was_skipping = lexer.skipping;
  lexer.skipping = true;
  int nesting = 1;
  ++preprocessor.if_depth;
  // The token after the block is compiled text again: it is read with the
  // lexer's reports back on.
  auto leave = [&] {
    lexer.skipping = was_skipping;
    next_token();
  };
  for (;;) {
    switch (token.code) {
      case TK_EOF:
        report_unexpected_eof_in("'#if'", line, column);
        lexer.skipping = was_skipping;
        return;
      case TK_DOLLAR:
        // A "$" line is text, whatever it contains.
        rest_of_line();
        next_token();
        continue;
      case TK_HASH: break;
      default: next_token(); continue;
    }
    // Here blanks may stand between the "#" and the name.
    if (next_token() == TK_EOF) continue;
    switch (directive_index(token_written())) {
      case DIR_IFDEF:
      case DIR_IFNDEF:
      case DIR_IFEXIST:
      case DIR_IFNEXIST:
      case DIR_IF: ++nesting; break;
      case DIR_ELSE:
        if (stop_at_else && nesting == 1) {
          leave();
          return;
        }
        break;
      case DIR_ENDIF:
        if (--nesting == 0) {
          --preprocessor.if_depth;
          leave();
          return;
        }
        break;
      case DIR_UNKNOWN: report_msg(M_UNKNOWN_DIRECTIVE, token_written()); break;
      default: break;
    }
    // The name itself is passed over like any skipped token, unless it is
    // a "#" that starts another directive.
    if (token.code != TK_HASH) next_token();
  }
}

int handle_dollar_line() {
  int column = token.column;
  int line = token.line;
  int file_number = token.file_number;
  rest_of_line();
  std::string_view text(token.text, static_cast<std::size_t>(token.length));
  if (!preprocessor.first_text_seen) {
    preprocessor.first_text_seen = true;
    // The first line is stored verbatim, but it is still one line of text:
    // the same 255-character limit as the compressed ones.
    if (text.size() > COMPRESSED_LINE_MAX) {
      report_string_truncated_at(column, line, file_number);
      text = text.substr(0, COMPRESSED_LINE_MAX);
    }
    preprocessor.first_text.assign(text);
  } else {
    line_list_append(preprocessor.text_lines, text, column, line, file_number);
  }
  next_token();
  return 0;
}
